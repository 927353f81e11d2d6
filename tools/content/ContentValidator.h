#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace QueloTools {

class TranslationSheet;

/// Checks the game content under a resources folder: the nineteen tables under Config/Assets, the
/// translation sheet Config/Language.txt and the name lists under Config/Names. The game itself
/// resolves nothing between tables when it loads them; every mistake found here would otherwise
/// surface as a failure in the middle of play.
///
/// The requirements folder holds what the game's code asks for by name: Constants.txt (constant
/// names), Ids.txt ("<Table> <id>" lines), Keys.txt (translation keys) and Pictures.txt (picture
/// paths, with {Table.field}, {Table.field-text} and {first..last} standing for each value).
/// Lines starting with "#" are comments. Pictures are also collected from every "Art/…" and
/// "Avatars/…" text of the object templates and scene files, and each must decode.
class ContentValidator {
public:
    ContentValidator(std::filesystem::path resources, std::filesystem::path requirements);

    /// Reads a PNG file the way the game does; answers why it cannot, or nothing when it can.
    using PictureReader = std::function<std::string(const std::filesystem::path&)>;
    /// Without a reader, pictures are only checked to exist.
    void SetPictureReader(PictureReader reader) { pictureReader = std::move(reader); }

    /// Runs every check; the result lists one problem a line, each naming its table and record
    /// as "Table(id): ..." where a record is at fault. Empty means the content is sound.
    [[nodiscard]] std::vector<std::string> Run();

    /// Number of records read by the last Run, over all tables.
    [[nodiscard]] std::size_t RecordCount() const { return recordCount; }
    /// Number of distinct pictures the last Run found and decoded.
    [[nodiscard]] std::size_t PictureCount() const { return pictureCount; }

private:
    using Json = nlohmann::json;

    void LoadTables();
    void CheckShapes();
    void CheckIds();
    void CheckRooms();
    void CheckDiseasesAndQualities();
    void CheckMedicines();
    void CheckUpgrades();
    void CheckLevels();
    void CheckQuests();
    void CheckCommerce();
    void CheckProgressTables();
    void CheckConstants();
    void CheckTranslations();
    void CheckNames();
    void CheckAnimations();
    void CheckAnimationPaths(const Json& json);
    void CheckPictures();
    [[nodiscard]] std::vector<std::string> ExpandPicturePattern(const std::string& pattern);

    void Fail(const std::string& table, const Json& record, const std::string& message);
    void Fail(const std::string& message) { problems.push_back(message); }
    [[nodiscard]] const std::vector<Json>& Table(const std::string& name) const;
    [[nodiscard]] bool HasRecord(const std::string& table, const std::string& id) const;
    [[nodiscard]] const Json* Find(const std::string& table, const std::string& id) const;
    [[nodiscard]] std::vector<std::string> ReadList(const std::string& file);
    void RequireKey(const std::string& key, const std::string& usedBy);

    std::filesystem::path resources;
    std::filesystem::path requirements;
    std::map<std::string, std::vector<Json>> tables;
    std::set<std::string> constantNames;
    std::vector<std::string> problems;
    // Translation key → the first place that needs it.
    std::map<std::string, std::string> neededKeys;
    std::size_t recordCount = 0;
    std::size_t pictureCount = 0;
    PictureReader pictureReader;
};

}  // namespace QueloTools
