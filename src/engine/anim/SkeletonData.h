#pragma once

#include "engine/math/Color.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// An event keyed into a skeleton animation at a time, with optional payloads.
struct SkeletonEvent {
    float time = 0.0f;
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

struct SkeletonAnimationInfo {
    std::string name;
    float duration = 0.0f;
    /// Sorted by time.
    std::vector<SkeletonEvent> events;
    /// Columns of the skin's sheet shown one after another over the animation's length
    /// (empty: the first column).
    std::vector<int> frames;
};

/// A skin of the stand-in skeleton: its name and the tint its billboard is drawn with.
struct SkeletonSkin {
    std::string name;
    Color tint = Color::White();
    /// Resource path of the picture the skin is drawn from (empty: a tinted billboard).
    std::string sheet;
};

/// What one skeleton offers: skins and named animations with their lengths and timed events.
/// Loaded from "Skeletons/<name>" (JSON) or built in code.
class SkeletonData {
public:
    SkeletonData() = default;
    SkeletonData(std::string name, std::vector<SkeletonSkin> skins,
                 std::vector<SkeletonAnimationInfo> animations, int sheetColumns = 1,
                 int sheetRows = 1);

    /// Parses the skeleton file format; failures throw std::runtime_error naming `sourceName`.
    [[nodiscard]] static std::shared_ptr<const SkeletonData> Parse(std::string_view text,
                                                                   std::string_view sourceName);
    /// The skeleton at a resource path ("Skeletons/patient_body"), parsed once and shared by every
    /// skeleton that shows it until the resource's text changes (another resources folder) or the
    /// game is reset; none when there is no such resource. Parse failures throw as `Parse` does
    /// and are tried again at the next load. Main thread only.
    [[nodiscard]] static std::shared_ptr<const SkeletonData> Load(std::string_view resourcePath);
    /// The files `Load` has parsed since the game started.
    [[nodiscard]] static std::size_t Parsed();

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] const std::vector<SkeletonSkin>& Skins() const { return skins; }
    [[nodiscard]] const std::vector<SkeletonAnimationInfo>& Animations() const {
        return animations;
    }
    [[nodiscard]] const SkeletonAnimationInfo* FindAnimation(std::string_view animation) const;
    [[nodiscard]] const SkeletonSkin* FindSkin(std::string_view skin) const;
    /// How the skins' sheets are cut: frames across, and one row per facing (with two rows the
    /// upper faces left on screen, the lower right).
    [[nodiscard]] int SheetColumns() const { return sheetColumns; }
    [[nodiscard]] int SheetRows() const { return sheetRows; }

private:
    std::string name;
    std::vector<SkeletonSkin> skins;
    std::vector<SkeletonAnimationInfo> animations;
    int sheetColumns = 1;
    int sheetRows = 1;
};

}  // namespace Engine
