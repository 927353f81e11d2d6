// The pictures: every path the code's catalogues name (Pictures.txt, with one picture per record
// where a family is keyed by a table's ids) and every "Art/…" or "Avatars/…" text in the JSON
// files of the resources (object templates wherever they are kept, scene files, materials, the
// skeletons' character sheets, ...) must be a PNG the engine's decoder reads.

#include "ContentHelpers.h"
#include "ContentValidator.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace QueloTools {

using namespace Content;

namespace {

// rfind with position 0 can only match at the very start, so this is a prefix test: "Art/Rooms/a"
// passes, "Config/Art/a" and "art/a" do not.
bool IsPicturePath(const std::string& text) {
    return text.rfind("Art/", 0) == 0 || text.rfind("Avatars/", 0) == 0;
}

// Walks the document depth first. Iterating an object yields its values, so a path that stands
// only as a key is not collected. Duplicates stay in the list; CheckPictures drops them.
void CollectPicturePaths(const nlohmann::json& value, std::vector<std::string>& out) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (IsPicturePath(text)) {
            out.push_back(text);
        }
    } else if (value.is_array() || value.is_object()) {
        for (const auto& child : value) {
            CollectPicturePaths(child, out);
        }
    }
}

// Removes each occurrence in one pass from left to right. The search goes on from the place of the
// cut, so a match formed by joining the two sides of a cut stays: taking "ab" out of "aabb" leaves
// "ab".
void Erase(std::string& text, const std::string& part) {
    // An empty part is found at every position and erasing it changes nothing, so without this
    // return the loop would never end.
    if (part.empty()) {
        return;
    }
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
}

}  // namespace

// Expands the first "{...}" into its values and calls itself for the rest of the pattern. A
// pattern without braces comes back as it is. A malformed one is reported through Fail and yields
// an empty list, so callers need no error check of their own.
std::vector<std::string> ContentValidator::ExpandPicturePattern(const std::string& pattern) {
    const auto open = pattern.find('{');
    if (open == std::string::npos) {
        return {pattern};
    }
    const auto close = pattern.find('}', open);
    if (close == std::string::npos) {
        Fail("requirements Pictures.txt: \"" + pattern + "\" has a \"{\" without its \"}\"");
        return {};
    }
    const auto inside = pattern.substr(open + 1, close - open - 1);
    std::vector<std::string> values;
    if (const auto dots = inside.find(".."); dots != std::string::npos) {
        // The bounds are read as numbers, so leading zeros are lost: "{01..03}" gives 1, 2 and 3.
        // Both ends are included; "{3..3}" gives one value and "{3..1}" is reported.
        int first = 0;
        int last = -1;
        std::istringstream a(inside.substr(0, dots));
        std::istringstream b(inside.substr(dots + 2));
        if (!(a >> first) || !(b >> last) || last < first) {
            Fail("requirements Pictures.txt: \"{" + inside + "}\" is no range of whole numbers");
            return {};
        }
        for (int n = first; n <= last; ++n) {
            values.push_back(std::to_string(n));
        }
    } else {
        // {Table.field} or {Table.field-text}: each distinct value, with "text" taken out.
        const auto point = inside.find('.');
        // The minus is looked for only after the point, so a minus in the table's name does not
        // start the text to take out. For "Rooms.id-room_" the point is at 5 and the minus at 8,
        // which gives the table "Rooms", the field "id" and the text "room_".
        const auto minus = inside.find('-', point == std::string::npos ? 0 : point);
        const auto table = inside.substr(0, point);
        const auto field =
            point == std::string::npos
                ? std::string()
                : inside.substr(point + 1,
                                minus == std::string::npos ? std::string::npos : minus - point - 1);
        const auto strip = minus == std::string::npos ? std::string() : inside.substr(minus + 1);
        std::set<std::string> seen;
        // Only strings and whole numbers can become part of a path; other values are passed over
        // without a message. Repeats are dropped after the text is taken out, so two ids that
        // differ only in that text give one value.
        auto add = [&](const Json& v) {
            std::string text;
            if (v.is_string()) {
                text = v.get<std::string>();
            } else if (v.is_number_integer()) {
                text = std::to_string(v.get<long long>());
            } else {
                return;
            }
            Erase(text, strip);
            if (seen.insert(text).second) {
                values.push_back(text);
            }
        };
        for (const auto& record : Table(table)) {
            const auto it = record.find(field);
            if (it == record.end()) {
                continue;
            }
            // A field that holds a list contributes each of its entries, but only one level deep:
            // add ignores a list inside the list.
            if (it->is_array()) {
                for (const auto& entry : *it) {
                    add(entry);
                }
            } else {
                add(*it);
            }
        }
        // A misspelt field would otherwise expand to no paths at all, and the pictures it stands
        // for would go unchecked without a word.
        if (values.empty()) {
            Fail("requirements Pictures.txt: \"{" + inside + "}\" names no values");
            return {};
        }
    }
    std::vector<std::string> out;
    const auto head = pattern.substr(0, open);
    // A tail without braces, even an empty one, expands to itself, so a single group gives one
    // path per value. With several groups the first varies fastest: "A{1..2}B{1..2}" gives A1B1,
    // A2B1, A1B2, A2B2. A tail that fails to expand leaves the result empty.
    for (const auto& tail : ExpandPicturePattern(pattern.substr(close + 1))) {
        for (const auto& value : values) {
            out.push_back(head + value + tail);
        }
    }
    return out;
}

// Gathers all paths first and checks them afterwards, so a picture named in many places is looked
// up and reported once, with the place that named it first. Pictures.txt is read before the JSON
// files and so takes precedence as that place.
void ContentValidator::CheckPictures() {
    // Path → the first place that names it, in the order they were found.
    std::vector<std::pair<std::string, std::string>> named;
    std::set<std::string> seen;
    auto name = [&](const std::string& path, const std::string& by) {
        if (seen.insert(path).second) {
            named.emplace_back(path, by);
        }
    };
    for (const auto& line : ReadList("Pictures.txt")) {
        for (const auto& path : ExpandPicturePattern(line)) {
            name(path, "Pictures.txt");
        }
    }
    namespace fs = std::filesystem;
    // Every JSON file but those of the picture folders themselves (their keys name pictures, their
    // values do not).
    std::vector<fs::path> files;
    std::error_code error;
    if (fs::is_directory(resources, error)) {
        for (auto it = fs::recursive_directory_iterator(resources, error);
             it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (error) {
                break;
            }
            if (it.depth() == 0 && it->is_directory() &&
                (it->path().filename() == "Art" || it->path().filename() == "Avatars")) {
                // Keeps the iterator from entering the folder on its next step; continue alone
                // would only pass over the folder's own entry and still visit its contents.
                it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file() && it->path().extension() == ".json") {
                files.push_back(it->path());
            }
        }
    }
    // The order in which a directory is walked is unspecified. Sorting makes the messages and the
    // "named by" places the same on each run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const auto where = fs::relative(file, resources).generic_string();
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Json document;
        try {
            // An empty file is no valid JSON either and is reported here. One bad file does not
            // stop the others from being searched.
            document = Json::parse(text.str());
        } catch (const std::exception& failure) {
            Fail(where + ": not valid JSON: " + failure.what());
            continue;
        }
        std::vector<std::string> paths;
        CollectPicturePaths(document, paths);
        for (const auto& path : paths) {
            name(path, where);
        }
    }
    for (const auto& [path, by] : named) {
        const auto what = "Pictures: " + path + " (named by " + by + ")";
        // The path must stay below the resources and use forward slashes. The test for ".." covers
        // the whole text, so a name such as "Art/a..b" is refused too.
        if (path.find("..") != std::string::npos || path.find('\\') != std::string::npos ||
            path.back() == '/') {
            Fail(what + " is no picture path");
            continue;
        }
        // Paths are written without their extension. It is appended as text, so a dot in the name
        // survives: "Art/a.b" becomes "Art/a.b.png".
        const auto file = resources / (path + ".png");
        if (!fs::is_regular_file(file, error)) {
            Fail(what + " is missing");
            continue;
        }
        // The reader is optional; without one, a picture only has to exist. An empty reason means
        // that the picture was read.
        if (pictureReader) {
            if (const auto reason = pictureReader(file); !reason.empty()) {
                Fail(what + " cannot be decoded: " + reason);
                continue;
            }
        }
        // Reached only by pictures that passed each check above, since every failure continues
        // with the next path.
        ++pictureCount;
    }
}

}  // namespace QueloTools
