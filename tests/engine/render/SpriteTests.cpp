#include "support/TempDir.h"
#include "support/TestPaths.h"

#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Engine::Sprite;
using Engine::Vector4;

// A picture's nine-slice border comes from its top folder's table; anything the table does not
// state in full is no border at all.
TEST(Sprite, LoadTakesTheBorderItsFolderTableLists) {
    QueloTest::TempDir dir;
    const auto root = dir / "resources";
    const auto picture = QueloTest::ResourcesDir() / "Art" / "Panels" / "panel_Dialog.png";
    for (const char* name : {"Art/Panels/listed", "Art/Panels/unlisted", "Art/short",
                             "Art/negative", "Art/text", "Avatars/portrait"}) {
        const auto file = root / (std::string(name) + ".png");
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(picture, file);
    }
    std::ofstream(root / "Art" / "NineSlice.json") << R"({
        "Art/Panels/listed": [10, 20, 30, 40],
        "Art/short": [10, 20, 30],
        "Art/negative": [-1, 0, 0, 0],
        "Art/text": ["10", 0, 0, 0],
        "Avatars/portrait": [5, 5, 5, 5]
    })";
    Engine::Resources::SetRoot(root);
    const struct {
        const char* path;
        Vector4 border;
    } cases[] = {
        {"Art/Panels/listed", {10, 20, 30, 40}},
        {"Art/Panels/unlisted", {}},
        {"Art/short", {}},
        {"Art/negative", {}},
        {"Art/text", {}},
        {"Avatars/portrait", {}},  // listed only in another folder's table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto sprite = Sprite::Load(c.path);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Border().x, c.border.x);
        EXPECT_EQ(sprite->Border().y, c.border.y);
        EXPECT_EQ(sprite->Border().z, c.border.z);
        EXPECT_EQ(sprite->Border().w, c.border.w);
    }
    Engine::Resources::SetRoot({});
}

// The game's own pictures are found with their table: the dialog panel has fixed edges.
TEST(Sprite, TheShippedDialogPanelHasItsBorder) {
    Engine::Resources::SetRoot(QueloTest::ResourcesDir());
    const auto sprite = Sprite::Load("Art/Panels/panel_Dialog");
    ASSERT_NE(sprite, nullptr);
    const Vector4 b = sprite->Border();
    EXPECT_GT(b.x, 0.0f);
    EXPECT_GT(b.y, 0.0f);
    EXPECT_GT(b.z, 0.0f);
    EXPECT_GT(b.w, 0.0f);
    EXPECT_LT(b.x + b.z, sprite->GetRect().width);
    Engine::Resources::SetRoot({});
}

}  // namespace
