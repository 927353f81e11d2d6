/*
 * Keeps save files in one fixed folder using the standard library. Reads load a whole file into
 * memory, while writes and copies both pass through the atomic writer with the stored hook.
 * Failures surface as exceptions, except in the existence check.
 */
#include "foundation/modules/SaveLoad/FolderSaveFiles.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace Orvane::Modules::SaveLoad {

FolderSaveFiles::FolderSaveFiles(std::filesystem::path folder, Platform::AtomicFile::StepHook hook)
    : folder(std::move(folder)), hook(std::move(hook)) {}

bool FolderSaveFiles::Exists(const std::string& name) const {
    std::error_code error;
    // With an error code the check does not throw: a missing file, a failed lookup and a directory
    // all give false.
    return std::filesystem::is_regular_file(folder / name, error);
}

std::string FolderSaveFiles::ReadText(const std::string& name) const {
    std::ifstream in(folder / name, std::ios::binary);
    if (!in) {
        throw std::system_error(errno, std::generic_category(), "cannot open " + FullPath(name));
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Only the input is tested: an empty file sets the fail bit on `text`, yet is a valid empty
    // result.
    if (in.bad()) {
        throw std::system_error(errno, std::generic_category(), "cannot read " + FullPath(name));
    }
    return std::move(text).str();
}

void FolderSaveFiles::WriteText(const std::string& name, std::string_view text) {
    std::filesystem::create_directories(folder);
    Platform::AtomicFile::Write(folder / name, text, hook);
}

void FolderSaveFiles::Copy(const std::string& from, const std::string& to) {
    // Going through WriteText gives the copy the same atomic replacement as a normal save.
    WriteText(to, ReadText(from));
}

void FolderSaveFiles::Delete(const std::string& name) {
    std::filesystem::remove(folder / name);
}

void FolderSaveFiles::Rename(const std::string& from, const std::string& to) {
    if (Exists(to)) {
        throw std::system_error(std::make_error_code(std::errc::file_exists),
                                "will not rename over " + FullPath(to));
    }
    std::filesystem::rename(folder / from, folder / to);
}

std::string FolderSaveFiles::FullPath(const std::string& name) const {
    return (folder / name).string();
}

}  // namespace Orvane::Modules::SaveLoad
