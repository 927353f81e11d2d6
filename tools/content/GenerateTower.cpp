// Writes the tower's object templates from the shared table of room kinds: the tower with its
// lobby and roof (Prefabs/Hospital), the floor (Prefabs/HospitalLevel), one combined room per
// room id of Rooms.json and the empty floor side (Prefabs/Rooms/Combined/room_<id>), the room
// overlays (Prefabs/IngameUI/Room/...) and the facade's shared materials (Materials/Facade for the
// floors, Materials/FacadeLobby for the lobby), which carry the facade's pictures.
//
//   quelo-generate-tower <Rooms.json> <resources folder>
// The pictures it scales to their walls are read from the resources folder of Rooms.json.
//
// Every room has a look per side ("room_left", "room_right"): a back wall in its kind's colour
// hung with its interior's picture, open at the front, and its translated name in front. The
// floors' walls, slabs and corridor, the lawn and the path show drawn, repeated pictures through
// their materials (Materials/Wall, Floor, Corridor, Lawn, Paving). Rerun when the table or the
// layout changes and commit the output.

#include "RoomKinds.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;
using Sizes = QueloTools::Content::TowerSizes;

constexpr const char* kFacadeMaterial = "Materials/Facade";
constexpr const char* kFacadeLobbyMaterial = "Materials/FacadeLobby";

/// The drawn things of the tower that are boxes, each with the material of its picture: the
/// material's name under Materials/ and the picture under Art/Tower/.
struct DrawnBox {
    const char* material;
    const char* picture;
    // Its picture is partly see-through (glass), drawn blended over what is behind it.
    bool seeThrough = false;
};
constexpr DrawnBox kDoor = {"Door", "door"};
constexpr DrawnBox kLobbyDoor = {"LobbyDoor", "lobby_door", true};
constexpr DrawnBox kSideDoor = {"SideDoor", "side_door"};
constexpr DrawnBox kReceptionDesk = {"ReceptionDesk", "reception_desk"};
constexpr DrawnBox kReceptionDeskTop = {"ReceptionDeskTop", "reception_desk_top"};
constexpr DrawnBox kLobbyChairs = {"LobbyChairs", "lobby_chairs"};
constexpr DrawnBox kCabinet = {"MedicineCabinet", "medicine_cabinet"};
// The statue's pedestal on the lawn (the scene "Game" names its material).
constexpr DrawnBox kPedestal = {"Pedestal", "pedestal"};
constexpr DrawnBox kDrawnBoxes[] = {kDoor,          kLobbyDoor,        kSideDoor,
                                    kReceptionDesk, kReceptionDeskTop, kLobbyChairs,
                                    kCabinet,       kPedestal};

/// The drawn surfaces that cover large boxes: their picture is repeated `u` times across each
/// face and `v` times up it (on a slab's top, `v` runs from front to back).
struct TiledBox {
    const char* material;
    const char* picture;
    double u;
    double v;
    // Where the picture starts up the face, in copies (a slab's back strip continues its front's).
    double offsetV = 0.0;
};
// Each copy is cut out of the face as pieces to draw, so the pictures are drawn large enough to
// need few copies.
constexpr TiledBox kWall = {"Wall", "back_wall", 5, 1};  // 8 units a copy along a floor
// A floor slab is two boxes, cut kSlabCut units behind its middle: the world is painted far to
// near by each thing's farthest point, and the rooms' pictures hang on their back walls just
// behind the cut. As one box the slab was painted before the pictures of the rooms below it,
// which then covered its top where the camera sees it over them, and the feet of those standing
// there were drawn over those pictures. Its front part is painted after them and before whoever
// stands on it (nobody stands behind the cut); its back strip, behind the back walls, before.
constexpr double kSlabCut = 2.9;
constexpr double kFloorDepth = QueloTools::Content::TowerSizes::kFloorDepth;
// 8 x 8 units a copy, tiles of 2 x 2, over the front part and on over the back strip.
constexpr TiledBox kFloor = {"Floor", "floor_tiles", 5, (kFloorDepth * 0.5 + kSlabCut) / 8.0};
constexpr TiledBox kFloorBack = {"FloorBack", "floor_tiles", 5,
                                 (kFloorDepth * 0.5 - kSlabCut) / 8.0,
                                 (kFloorDepth * 0.5 + kSlabCut) / 8.0};
constexpr TiledBox kCorridorWall = {"Corridor", "corridor", 1, 1};
// A floor's end walls are its back wall turned to run from the back to the front.
constexpr TiledBox kEndWall = {"EndWall", "back_wall", 1, 1};  // 8 units, as the back wall
constexpr TiledBox kLawn = {"Lawn", "lawn", 8, 12};        // 37.5 x 20 units a copy (scene "Game")
constexpr TiledBox kPaving = {"Paving", "paving", 2, 15};  // 3.5 x 4 units a copy
constexpr TiledBox kTiledBoxes[] = {kWall,    kFloor, kFloorBack, kCorridorWall,
                                    kEndWall, kLawn,  kPaving};

Json Vec(double x, double y, double z) {
    return Json::array({x, y, z});
}

Json Colour(const std::array<double, 3>& c) {
    return Json::array({c[0], c[1], c[2]});
}

Json Box(double w, double h, double d, const std::array<double, 3>& colour) {
    return {{"type", "MeshRenderer"}, {"size", Vec(w, h, d)}, {"color", Colour(colour)}};
}

/// A box shown with its picture: a box draws its material's picture on every face.
Json Drawn(Json box, const DrawnBox& drawn) {
    box["material"] = std::string("Materials/") + drawn.material;
    return box;
}

Json Drawn(Json box, const TiledBox& drawn) {
    box["material"] = std::string("Materials/") + drawn.material;
    return box;
}

Json Object(const std::string& name, Json position, Json components,
            Json children = Json::array()) {
    Json o = {{"name", name}};
    if (!position.is_null()) {
        o["position"] = std::move(position);
    }
    o["components"] = std::move(components);
    if (!children.empty()) {
        o["children"] = std::move(children);
    }
    return o;
}

// The overlays over the tower (the rooms' names and rows, the roof's button) are drawn this much
// larger than they are laid out in, so that their texts keep a readable size at the camera's
// starting zoom, which frames the tower's front.
constexpr double kOverlayScale = 1.12;

// Light, so that the top floor's ceiling (the slab's underside, in shade) keeps the room names
// readable.
const std::array<double, 3> kRoof = {0.86, 0.87, 0.9};
const std::array<double, 3> kWhite = {1.0, 1.0, 1.0};

// Inner parts stay a little narrower than the facade, so that the facade is the floor's widest
// mesh and gives the floor its size.
constexpr double kInner = Sizes::kFloorWidth - 0.2;
// How thick a room's back wall is.
constexpr double kRoomBackWall = 0.2;

/// A floor's slab (the lobby's floor too): tiled on top, with its drawn front edge a little
/// behind the facade, so that the facade covers it while it is shown.
Json Slab(const std::filesystem::path& resources, const std::string& name, double width);
/// A floor's back wall, drawn where it shows between and beside the rooms; `drawn` false for a
/// wall whose whole front a picture covers (the lobby's), which then is a plain box: a wall
/// drawn under a picture of its size costs a second textured layer over it for nothing.
Json BackWall(const std::string& name, double height, Json children = Json::array(),
              bool drawn = true);
/// The walls closing a floor (or the lobby) at both ends, from its back wall to its front.
Json EndWall(const std::string& name, double height, bool screenLeft);

/// The facade in front of a floor or the lobby: a wall whose front shows the facade's picture
/// (windows, and for the lobby the entrance) through the shared material that fades it.
Json Facade(const std::string& name, bool lobby) {
    const double h = Sizes::kFloorHeight;
    Json box = Box(Sizes::kFloorWidth, h, 0.2, kWhite);
    box["material"] = lobby ? kFacadeLobbyMaterial : kFacadeMaterial;
    return Object(name, Vec(0, h * 0.5, Sizes::kFloorDepth * 0.5), Json::array({box}));
}

/// A world canvas in front of a room with its translated name.
/// It stands in the room's top band, above the overlay's icon, marker and buttons, and low
/// enough that the front of the slab above, nearer the camera, does not cut its letters; a camera
/// close to the floor may see it on the light ceiling (the underside of the slab above).
/// The name takes no taps: one on it reaches the room behind, or the pin of a character standing
/// in front of it.
Json Label(const std::string& key) {
    Json text = Object("txt_RoomName", nullptr,
                       Json::array({{{"type", "RectTransform"}, {"sizeDelta", {1500, 120}}},
                                    {{"type", "Text"},
                                     {"text", key},
                                     {"fontSize", 92},
                                     {"alignment", "MiddleCenter"},
                                     {"color", {0.08, 0.08, 0.12}},
                                     {"raycastTarget", false}},
                                    {{"type", "LanguageRefresher"}}}));
    Json canvas =
        Object("canvas_RoomLabel",
               Vec(0, Sizes::kSlab + Sizes::kRoomHeight - 0.72, Sizes::kRoomDepth * 0.5 + 0.05),
               Json::array({{{"type", "RectTransform"}, {"sizeDelta", {1500, 120}}},
                            {{"type", "Canvas"}, {"renderMode", "WorldSpace"}}}),
               Json::array({text}));
    const double scale = std::round(kOverlayScale * 1e4) / 1e6;  // hundredths of a world unit
    canvas["scale"] = Vec(scale, scale, scale);
    return canvas;
}

// The characters are drawn 3.1 (patients) to 3.2 (doctors) units tall, the size of the furniture
// the rooms' pictures show (a desk 1.4 units high, a chair's seat 0.8): doors are a little taller.
constexpr double kDoorHeight = 3.6;
// How far in front of the floor's middle a room's door stands: the characters cross from the
// corridor into a room 0 to 0.5 units behind the middle.
constexpr double kRoomDoorZ = 0.6;

// A door's frame: light steel, as the stairs' door frame in the corridor.
const std::array<double, 3> kDoorFrame = {0.54, 0.58, 0.65};
constexpr double kDoorFrameWidth = 0.12;
constexpr double kDoorWidth = 1.2;

/// The frame round a door's opening of width x height (in the door's object, whose middle is the
/// opening's middle at `x`): two posts and a head in `colour`, a little thicker than the leaf and
/// no deeper than 0.05 behind it, so that it stands clear of the wall a door is set against.
Json DoorFrame(double x, double width, double height, const std::array<double, 3>& colour) {
    const double fw = kDoorFrameWidth;
    const auto post = [&](const char* name, double at) {
        return Object(name, Vec(at, fw * 0.5, 0), Json::array({Box(fw, height + fw, 0.1, colour)}));
    };
    return Object(
        "door_frame", Vec(x, 0, 0), Json::array(),
        Json::array({post("post_a", (width + fw) * 0.5), post("post_b", -(width + fw) * 0.5),
                     Object("head", Vec(0, (height + fw) * 0.5, 0),
                            Json::array({Box(width + 2 * fw, fw, 0.1, colour)}))}));
}

/// A door's leaf that swings open on its hinge: the hinge object `name` at `hinge`, holding the
/// drawn leaf ("leaf") on its `toLeaf` side. Seen from the front, a leaf swinging away narrows
/// towards its hinge, so its animations scale the hinge object's x.
Json HingedLeaf(const std::string& name, double hinge, double toLeaf, Json box) {
    const double width = box["size"][0].get<double>();
    Json leaf = Object("leaf", Vec(width * 0.5 * toLeaf, 0, 0), Json::array({std::move(box)}));
    return Object(name, Vec(hinge, 0, 0), Json::array(), Json::array({leaf}));
}

/// A room's door on the corridor side of one of its two looks, with the animator its triggers
/// drive ("Left", "Right", "Close"). The door faces the camera, as the player looks at the tower
/// from the front: it stands in the corridor against the room's end, in its frame, just in front
/// of where the characters cross into the room and clear of the places they stand at in the room
/// and the corridor. Its leaf ("door_leaf") is hinged at the room's end.
Json RoomDoor(bool leftLook) {
    const double toCorridor = leftLook ? -1.0 : 1.0;
    const double y = -Sizes::kRoomHeight * 0.5 + kDoorHeight * 0.5;
    Json leaf = HingedLeaf("door_leaf", kDoorFrameWidth * toCorridor, toCorridor,
                           Drawn(Box(kDoorWidth, kDoorHeight, 0.08, kWhite), kDoor));
    Json frame = DoorFrame((kDoorFrameWidth + kDoorWidth * 0.5) * toCorridor, kDoorWidth,
                           kDoorHeight, kDoorFrame);
    return Object("door", Vec(Sizes::kRoomWidth * 0.5 * toCorridor, y, kRoomDoorZ),
                  Json::array({{{"type", "Door"}},
                               {{"type", "Animator"}, {"controller", "Animations/RoomDoor"}}}),
                  Json::array({frame, leaf}));
}

/// The medicine cabinet standing in a treatment room, tapped on its own layer.
Json Cabinet(bool leftLook) {
    const double x = (Sizes::kRoomWidth * 0.5 - 2.0) * (leftLook ? 1.0 : -1.0);
    const double y = -Sizes::kRoomHeight * 0.5 + 1.0;
    Json cabinet = Object("RoomCabinet", Vec(x, y, -Sizes::kRoomDepth * 0.5 + 0.6),
                          Json::array({{{"type", "RoomCabinet"}},
                                       {{"type", "BoxCollider"}, {"size", Vec(1.2, 2.0, 0.8)}},
                                       Drawn(Box(1.2, 2.0, 0.8, kWhite), kCabinet)}));
    cabinet["layer"] = 10;
    return cabinet;
}

/// The picture of a room kind's interior ("Art/Rooms/room_<kind>"), none for other kinds.
const char* InteriorOf(QueloTools::Content::RoomKind kind) {
    using QueloTools::Content::RoomKind;
    switch (kind) {
        case RoomKind::Treatment:
            return "Art/Rooms/room_treatment";
        case RoomKind::Observation:
            return "Art/Rooms/room_observation";
        case RoomKind::Investigation:
            return "Art/Rooms/room_investigation";
        case RoomKind::IntensiveCare:
            return "Art/Rooms/room_investive_care_unit";
        case RoomKind::Waiting:
            return "Art/Rooms/room_waiting";
        case RoomKind::Break:
            return "Art/Rooms/room_break";
        case RoomKind::Pharmacy:
            return "Art/Rooms/room_pharmacy";
        case RoomKind::Placeholder:
            return "Art/Rooms/room_placeholder";
        case RoomKind::Other:
            break;
    }
    return nullptr;
}

/// The pixel size of a picture of the resources folder, from its PNG header.
std::array<double, 2> PictureSize(const std::filesystem::path& resources, const char* sprite) {
    const auto file = resources / (std::string(sprite) + ".png");
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!in || !std::equal(std::begin(kSignature), std::end(kSignature), head.begin()) ||
        std::string(head.begin() + 12, head.begin() + 16) != "IHDR") {
        throw std::runtime_error("no PNG picture at " + file.string());
    }
    const auto word = [&](std::size_t at) {
        return static_cast<double>(
            (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
            (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]});
    };
    return {word(16), word(20)};
}

/// A picture hung just in front of a back wall, scaled to width x height world units (a picture
/// is width / 100 units wide by itself): drawn after the wall's box (which is farther away) and
/// before the characters in front of it. The camera looks at the tower down -z, so a picture
/// shows mirrored unless it is flipped: the room's right look is its left one mirrored, so its
/// picture is flipped and shows as drawn.
Json BackPicture(const std::filesystem::path& resources, const std::string& name,
                 const char* sprite, double width, double height, Json position, bool mirrored) {
    const auto pixels = PictureSize(resources, sprite);
    Json renderer = {{"type", "SpriteRenderer"}, {"sprite", sprite}};
    if (mirrored) {
        renderer["flipX"] = true;
    }
    Json picture = Object(name, std::move(position), Json::array({renderer}));
    const auto scale = [](double v) { return std::round(v * 1e4) / 1e4; };
    picture["scale"] =
        Vec(scale(width * 100.0 / pixels[0]), scale(height * 100.0 / pixels[1]), 1.0);
    return picture;
}

/// In the game a room's door opens for whoever walks through and its cabinet is tapped; a room
/// only looked at (the demo tower) has them as they are drawn.
enum class Use { Played, Shown };

/// One of a room's two looks ("room_left", "room_right"), for the room's centre: open at the
/// front, its kind's colour is its back wall, just behind its interior's picture (a whole box
/// would show its front face around the picture wherever the camera sees the front larger than
/// the back: at the tower's ends and below each room). Break rooms have no door; treatment rooms
/// have a medicine cabinet.
Json RoomSide(const std::filesystem::path& resources, QueloTools::Content::RoomKind kind, bool left,
              Use use) {
    using namespace QueloTools::Content;
    const RoomLook look = LookOf(kind);
    Json box = Box(Sizes::kRoomWidth, Sizes::kRoomHeight, kRoomBackWall, look.colour);
    if (look.alpha < 1.0) {
        box["material"] = {
            {"name", "Placeholder"}, {"blend", "alpha"}, {"floats", {{"_Alpha", look.alpha}}}};
    }
    Json parts = Json::array();
    parts.push_back(Object("back_wall", Vec(0, 0, -(Sizes::kRoomDepth + kRoomBackWall) * 0.5),
                           Json::array({box})));
    if (const char* interior = InteriorOf(kind)) {
        parts.push_back(BackPicture(resources, "interior", interior, Sizes::kRoomWidth - 0.2,
                                    Sizes::kRoomHeight - 0.1,
                                    Vec(0, 0, -Sizes::kRoomDepth * 0.5 + 0.02), !left));
    }
    if (kind != RoomKind::Break && kind != RoomKind::Placeholder) {
        Json door = RoomDoor(left);
        if (use == Use::Shown) {
            door["components"] = Json::array();
        }
        parts.push_back(std::move(door));
    }
    if (kind == RoomKind::Treatment) {
        Json cabinet = Cabinet(left);
        if (use == Use::Shown) {
            cabinet.erase("layer");
            cabinet["components"] = Json::array({cabinet["components"].back()});
        }
        parts.push_back(std::move(cabinet));
    }
    return Object(left ? "room_left" : "room_right",
                  Vec(0, Sizes::kSlab + Sizes::kRoomHeight * 0.5, 0), Json::array(), parts);
}

Json Room(const std::filesystem::path& resources, const std::string& id, const std::string& type) {
    using namespace QueloTools::Content;
    const RoomKind kind = KindOf(id, type);
    const Json centre = Vec(0, Sizes::kSlab + Sizes::kRoomHeight * 0.5, 0);
    // The chief doctor's room rests after every visit.
    const char* component =
        kind == RoomKind::Investigation ? "SpecialTreatmentRoom" : "HospitalRoom";
    Json room = Object(
        "room_" + id, nullptr,
        Json::array({{{"type", component}},
                     {{"type", "BoxCollider"},
                      {"center", centre},
                      {"size", Vec(Sizes::kRoomWidth, Sizes::kRoomHeight, Sizes::kRoomDepth)}}}),
        Json::array({RoomSide(resources, kind, true, Use::Played),
                     RoomSide(resources, kind, false, Use::Played), Label("room_" + id)}));
    room["layer"] = 9;
    return room;
}

/// How high the roof's scenery (parapet, stair house, water tank) stands, in world units.
constexpr double kRoofSceneryHeight = 3.56;

/// The roof's slab in pieces no deeper than the rooms below it: the world is drawn far to near
/// by each object's farthest corner, so one slab over the whole floor would be drawn before the
/// rooms and vanish under their tops.
Json RoofSlabs(const std::filesystem::path& resources, double stand) {
    const double y = stand - 0.2;
    const double front = Sizes::kFloorDepth * 0.5 + 0.2;
    const double back = Sizes::kRoomDepth * 0.5;
    const double depth = front + back;
    const double z = (front - back) * 0.5;
    const double side = (Sizes::kFloorWidth + 0.6) * 0.5 - 3.0;
    return Json::array({
        Object("roof_left", Vec(3.0 + side * 0.5, y, z),
               Json::array({Box(side, 0.4, depth, kRoof)})),
        Object("roof_middle", Vec(0, y, z), Json::array({Box(6.0, 0.4, depth, kRoof)})),
        Object("roof_right", Vec(-3.0 - side * 0.5, y, z),
               Json::array({Box(side, 0.4, depth, kRoof)})),
        Object("roof_back", Vec(0, y, -back - (Sizes::kFloorDepth * 0.5 + 0.2 - back) * 0.5),
               Json::array({Box(Sizes::kFloorWidth + 0.6, 0.4,
                                Sizes::kFloorDepth * 0.5 + 0.2 - back, kRoof)})),
        // The slab's front edge, and what stands at the roof's back behind the doctors.
        BackPicture(resources, "roof_front", "Art/Tower/roof_front", Sizes::kFloorWidth + 0.6, 0.4,
                    Vec(0, y, front + 0.01), true),
        BackPicture(resources, "roof_scenery", "Art/Tower/roof", Sizes::kFloorWidth + 0.6,
                    kRoofSceneryHeight, Vec(0, stand + kRoofSceneryHeight * 0.5, -back - 0.6),
                    true),
    });
}

/// The lobby's reception desk, 1.6 units high: its drawn front (a box shows its picture on every
/// face) under a counter top of its own, whose top face the camera looks down on. The top stands
/// out over the front and the ends but not at the back: the world is drawn far to near by each
/// thing's farthest corner, and the top's must stay nearer than the front's, or the front's box
/// would be drawn over it and show its picture on the desk's top again.
Json ReceptionDesk() {
    constexpr double kBody = 1.5;
    constexpr double kTop = 0.1;
    constexpr double kOverhang = 0.1;
    Json top = Object("desk_top", Vec(0, (kBody + kTop) * 0.5, kOverhang * 0.5),
                      Json::array({Drawn(Box(4.0 + 2 * kOverhang, kTop, 1.2 + kOverhang, kWhite),
                                         kReceptionDeskTop)}));
    return Object("lobby_desk", Vec(-1.2, Sizes::kSlab + kBody * 0.5, -1.2),
                  Json::array({Drawn(Box(4.0, kBody, 1.2, kWhite), kReceptionDesk)}),
                  Json::array({top}));
}

/// The lobby's inside, the same in the game's tower and the demo's: its back wall with the drawn
/// lobby, the floor, the end walls, the reception desk and the row of chairs where the patients
/// wait, followed by `front` (doors, facade). The chairs stand just behind the patients' seats
/// (x 2.4 to 10.4, z 1.8, a chair every 1.6 units), beside the main door; drawn
/// there rather than on the back wall, they stay under the seated patients at every zoom.
Json LobbyInside(const std::filesystem::path& resources, std::initializer_list<Json> front) {
    const double h = Sizes::kFloorHeight;
    Json parts =
        Json::array({BackWall("lobby_wall", h,
                              Json::array({BackPicture(resources, "interior", "Art/Tower/lobby",
                                                       kInner, h, Vec(0, 0, 0.27), true)}),
                              false),
                     Slab(resources, "lobby_floor", kInner), EndWall("end_wall_left", h, true),
                     EndWall("end_wall_right", h, false), ReceptionDesk(),
                     Object("lobby_chairs", Vec(6.4, Sizes::kSlab + 0.95, 1.45),
                            Json::array({Drawn(Box(9.6, 1.9, 0.1, kWhite), kLobbyChairs)}))});
    for (const Json& part : front) {
        parts.push_back(part);
    }
    return parts;
}

// The lobby's main door is a pair of glass leaves in a dark steel frame.
const std::array<double, 3> kMainDoorFrame = {0.36, 0.42, 0.54};
constexpr double kMainDoorWidth = 2.6;
constexpr double kMainDoorHeight = kDoorHeight;

/// The lobby's main door, in the middle of its front, where the road from the lawn and the
/// facade's drawn entrance are and where the patients come in: two glass leaves ("leaf_a" on the
/// screen's left, "leaf_b") that part in the middle, each narrowing towards its post. Its glass
/// lets the reception desk and the patients behind it show through.
Json LobbyDoorMain() {
    const double half = kMainDoorWidth * 0.5;
    const auto glass = [] {
        return Drawn(Box(kMainDoorWidth * 0.5, kMainDoorHeight, 0.08, kWhite), kLobbyDoor);
    };
    return Object("door_main",
                  Vec(0, Sizes::kSlab + kMainDoorHeight * 0.5, Sizes::kFloorDepth * 0.5 - 0.15),
                  Json::array(),
                  Json::array({DoorFrame(0, kMainDoorWidth, kMainDoorHeight, kMainDoorFrame),
                               HingedLeaf("leaf_a", half, -1.0, glass()),
                               HingedLeaf("leaf_b", -half, 1.0, glass())}));
}

/// The lobby's side door at its back, towards the floors, at the lobby's screen-right end: in
/// its frame against the back wall, hinged at its end nearer the lobby's end ("door_side").
Json LobbyDoorSide() {
    constexpr double kWidth = 2.0;
    return Object(
        "side_door", Vec(-12.0, Sizes::kSlab + kDoorHeight * 0.5, -Sizes::kFloorDepth * 0.5 + 0.6),
        Json::array(),
        Json::array({DoorFrame(0, kWidth, kDoorHeight, kDoorFrame),
                     HingedLeaf("door_side", -kWidth * 0.5, 1.0,
                                Drawn(Box(kWidth, kDoorHeight, 0.08, kWhite), kSideDoor))}));
}

/// The lobby's two doors with the animator of their triggers ("MainOpen", "MainClose",
/// "SideOpen", "SideClose").
Json LobbyDoors() {
    return Object("lobby_doors", nullptr,
                  Json::array({{{"type", "Door"}},
                               {{"type", "Animator"}, {"controller", "Animations/LobbyDoor"}}}),
                  Json::array({LobbyDoorMain(), LobbyDoorSide()}));
}

/// The roof's training button, in hundredths of a world unit: its normal face (the training
/// icon), the number of doctors on the roof, and the walk indicator that takes the face's place
/// while a doctor walks up.
Json TrainingButton() {
    const Json noRaycast = false;
    Json face = Object("panel_Normal", nullptr,
                       Json::array({{{"type", "RectTransform"}, {"sizeDelta", {120, 120}}},
                                    {{"type", "Image"},
                                     {"sprite", "Art/Icons/DoctorTabs/icon_TabTraining"},
                                     {"raycastTarget", noRaycast}}}));
    // The count sits on a dark badge at the button's lower right corner, where it would
    // otherwise stand half on the green button and half on the sky.
    Json countText = Object("txt_DoctorsInTraining", nullptr,
                            Json::array({{{"type", "RectTransform"},
                                          {"anchorMin", {0, 0}},
                                          {"anchorMax", {1, 1}},
                                          {"sizeDelta", {0, 0}}},
                                         {{"type", "Text"},
                                          {"text", "0"},
                                          {"fontSize", 88},
                                          {"alignment", "MiddleCenter"},
                                          {"color", {1, 1, 1}},
                                          {"raycastTarget", noRaycast}}}));
    Json count = Object(
        "img_CountBadge", nullptr,
        Json::array(
            {{{"type", "RectTransform"}, {"anchoredPosition", {80, -70}}, {"sizeDelta", {120, 96}}},
             {{"type", "Image"},
              {"sprite", "Art/Backgrounds/background_SlotDarkBlue"},
              {"imageType", "Sliced"},
              {"raycastTarget", noRaycast}}}),
        Json::array({countText}));
    Json ring = Object("img_Fill", nullptr,
                       Json::array({{{"type", "RectTransform"}, {"sizeDelta", {120, 120}}},
                                    {{"type", "Image"},
                                     {"sprite", "Art/DoctorDialogs/ring_Stamina"},
                                     {"color", {0.4, 0.7, 0.95}},
                                     {"imageType", "Filled"},
                                     {"fillMethod", "Radial360"},
                                     {"fillAmount", 0},
                                     {"raycastTarget", noRaycast}}}));
    Json indicator = Object("panel_DoctorWalkIndicator", nullptr,
                            Json::array({{{"type", "RectTransform"}, {"sizeDelta", {120, 120}}},
                                         {{"type", "CanvasGroup"}, {"alpha", 0}},
                                         {{"type", "RoofTimeIndicator"}}}),
                            Json::array({ring}));
    Json button = Object(
        "btn_DoctorTrainingMenu", nullptr,
        Json::array({{{"type", "RectTransform"}, {"sizeDelta", {160, 160}}},
                     {{"type", "Image"}, {"sprite", "Art/Buttons/btn_SquareMediumGreenDefault"}},
                     {{"type", "Button"}},
                     {{"type", "TrainingMenuButton"}}}),
        Json::array({face, count, indicator}));
    button["scale"] = {0.01, 0.01, 0.01};
    return button;
}

/// The flag on its pole at the roof's screen-left end. The pole's picture is a little wider than
/// the pole, for its outline; the cloth hangs to the pole's screen-right (world -x), where its
/// picture has its hoist.
Json Flag(const std::filesystem::path& resources) {
    return Object(
        "HospitalFlag", Vec(15.0, Sizes::kRoofStand, -2.0), Json::array(),
        Json::array(
            {BackPicture(resources, "pole", "Art/Tower/flag_pole", 0.3, 4.0, Vec(0, 2.0, 0), true),
             Object("flag", Vec(0, 1.536, 0), Json::array(),
                    Json::array({BackPicture(resources, "flag_cloth", "Art/Tower/flag", 1.3, 0.8,
                                             Vec(-0.7, 0, 0.02), true)}))}));
}

Json Hospital(const std::filesystem::path& resources) {
    const double h = Sizes::kFloorHeight;
    const double d = Sizes::kFloorDepth;
    Json lobby =
        Object("HospitalLobby", nullptr,
               Json::array({{{"type", "HospitalLobby"}},
                            {{"type", "BoxCollider"},
                             {"center", Vec(0, h * 0.5, 0)},
                             {"size", Vec(Sizes::kFloorWidth, h, d)}}}),
               LobbyInside(resources, {LobbyDoors(), Facade("building_front_lobby", true)}));
    lobby["layer"] = 9;

    const double stand = Sizes::kRoofStand;
    Json roofUi = Object("canvas_RoofUI", Vec(0, stand + 3.0, 0),
                         Json::array({{{"type", "RectTransform"}, {"sizeDelta", {6, 2}}},
                                      {{"type", "Canvas"}, {"renderMode", "WorldSpace"}}}),
                         Json::array({TrainingButton()}));
    roofUi["scale"] = Vec(kOverlayScale, kOverlayScale, kOverlayScale);
    Json flag = Flag(resources);
    flag["components"] = Json::array({{{"type", "HospitalFlag"}}});
    Json roof = Object("HospitalRoof", nullptr,
                       Json::array({{{"type", "HospitalRoof"}},
                                    {{"type", "BoxCollider"},
                                     {"center", Vec(0, stand - 0.2, 0)},
                                     {"size", Vec(Sizes::kFloorWidth, 0.4, d)}}}),
                       RoofSlabs(resources, stand));
    roof["children"].push_back(std::move(roofUi));
    roof["children"].push_back(std::move(flag));
    roof["layer"] = 9;
    return Object("Hospital", nullptr, Json::array({{{"type", "Hospital"}}}),
                  Json::array({lobby, roof}));
}

Json Slab(const std::filesystem::path& resources, const std::string& name, double width) {
    const double d = Sizes::kFloorDepth;
    const double front = d * 0.5 + kSlabCut;
    const double back = d * 0.5 - kSlabCut;
    const auto at = [](double v) { return std::round(v * 1e4) / 1e4; };
    return Object(
        name, Vec(0, Sizes::kSlab * 0.5, at(d * 0.5 - front * 0.5)),
        Json::array({Drawn(Box(width, Sizes::kSlab, front, kWhite), kFloor)}),
        Json::array(
            {BackPicture(resources, "slab_front", "Art/Tower/slab_front", width, Sizes::kSlab,
                         Vec(0, 0, at(front * 0.5 - 0.11)), true),
             Object(name + "_back", Vec(0, 0, at(-front * 0.5 - back * 0.5)),
                    Json::array({Drawn(Box(width, Sizes::kSlab, back, kWhite), kFloorBack)}))}));
}

Json BackWall(const std::string& name, double height, Json children, bool drawn) {
    const double d = Sizes::kFloorDepth;
    Json box = Box(kInner, height, 0.5, kWhite);
    return Object(name, Vec(0, height * 0.5, -d * 0.5 + 0.25),
                  Json::array({drawn ? Drawn(std::move(box), kWall) : box}), std::move(children));
}

// The camera sees the tower in perspective, so a floor's front (its slab's edge, the facade) shows
// wider on the screen than its back wall: without walls at its ends the slabs would stand out
// past the back wall like shelves, as thin lines across the screen.
Json EndWall(const std::string& name, double height, bool screenLeft) {
    constexpr double kThickness = 0.2;
    const double x = (kInner * 0.5 - kThickness * 0.5) * (screenLeft ? 1.0 : -1.0);
    return Object(
        name, Vec(x, height * 0.5, 0),
        Json::array({Drawn(Box(kThickness, height, Sizes::kFloorDepth, kWhite), kEndWall)}));
}

Json Level(const std::filesystem::path& resources) {
    const double h = Sizes::kFloorHeight;
    const double d = Sizes::kFloorDepth;
    return Object(
        "HospitalLevel", nullptr, Json::array({{{"type", "HospitalLevel"}}}),
        Json::array(
            {BackWall("level_wall", h), Slab(resources, "level_slab", kInner),
             EndWall("end_wall_left", h, true), EndWall("end_wall_right", h, false),
             Object("corridor", Vec(0, h * 0.5, -d * 0.5 + 0.6),
                    Json::array({Drawn(Box(5.0, h - Sizes::kSlab, 0.3, kWhite), kCorridorWall)})),
             Facade("building_front_floor", false)}));
}

/// A character standing still in the demo tower: its skeleton's first frame (the idle pose,
/// facing screen-right), drawn `width` x `height` world units.
Json Figure(const std::string& name, Json position, const char* skeleton, const char* skin,
            double width, double height) {
    Json figure = {{"type", "SkeletonAnimation"},
                   {"skeletonData", std::string("Skeletons/") + skeleton},
                   {"initialSkinName", skin},
                   {"billboardSize", {width, height}}};
    return Object(name, std::move(position), Json::array({figure}));
}

/// The scene "DemoTower": the tower as the game draws it, standing still, to look at and to pan
/// and zoom around: the lobby from outside behind its facade, two floors seen inside (a
/// treatment room and a pharmacy; an observation room and a break room) with their doctors,
/// patients, nurse and pharmacist, and the roof with its scenery and flag, on the lawn with the
/// path to the entrance. The tower is built at its game size and shown at `kScale`, so that
/// a floor is 16 units wide as the demo camera expects.
Json DemoTower(const std::filesystem::path& resources) {
    using QueloTools::Content::RoomKind;
    constexpr double kScale = 0.4;
    const double h = Sizes::kFloorHeight;
    const double d = Sizes::kFloorDepth;
    // Characters are drawn at their billboard's size, which the tower's scale does not change.
    const double figureWidth = 1.6 * kScale;
    const double figureHeight = 3.2 * kScale;
    const double stand = Sizes::kSlab;

    Json camera = Object("Main Camera", Vec(0, 6, 18),
                         Json::array({{{"type", "Camera"},
                                       {"fieldOfView", 62},
                                       {"nearClipPlane", 0.3},
                                       {"farClipPlane", 200},
                                       {"backgroundColor", {0.55, 0.75, 0.92}}},
                                      {{"type", "CameraControl"}}}));
    camera["rotation"] = Vec(10, 180, 0);
    const double towerHeight = (3.0 * h + kRoofSceneryHeight) * kScale;
    Json cameraDemo = Object("CameraDemo", nullptr,
                             Json::array({{{"type", "CameraDemo"},
                                           {"levelWidth", Sizes::kFloorWidth * kScale},
                                           {"levelHeight", std::round(h * kScale * 100) / 100},
                                           {"towerHeight", std::round(towerHeight * 100) / 100}}}));

    Json ground =
        Object("ground", Vec(0, -0.3, 0), Json::array({Drawn(Box(200, 0.6, 160, kWhite), kLawn)}));
    Json path =
        Object("path", Vec(0, -0.29, 34), Json::array({Drawn(Box(7, 0.6, 60, kWhite), kPaving)}));

    Json lobby = Object("lobby", Vec(0, 0, 0), Json::array(),
                        LobbyInside(resources, {LobbyDoorMain(), LobbyDoorSide(),
                                                Facade("building_front_lobby", true)}));

    const double side = Sizes::kFloorWidth * 0.5 - Sizes::kRoomWidth * 0.5;
    const auto room = [&](RoomKind kind, bool left) {
        Json look = RoomSide(resources, kind, left, Use::Shown);
        look["name"] = left ? "room_left" : "room_right";
        look["position"] = Vec(left ? side : -side, Sizes::kSlab + Sizes::kRoomHeight * 0.5, 0);
        return look;
    };
    const auto floor = [&](int index, RoomKind left, RoomKind right, Json figures) {
        Json parts = Json::array(
            {BackWall("level_wall", h), Slab(resources, "level_slab", kInner),
             EndWall("end_wall_left", h, true), EndWall("end_wall_right", h, false),
             Object("corridor", Vec(0, h * 0.5, -d * 0.5 + 0.6),
                    Json::array({Drawn(Box(5.0, h - Sizes::kSlab, 0.3, kWhite), kCorridorWall)})),
             room(left, true), room(right, false)});
        for (auto& figure : figures) {
            parts.push_back(std::move(figure));
        }
        return Object("floor_" + std::to_string(index), Vec(0, index * h, 0), Json::array(), parts);
    };
    const double nurseWidth = 1.55 * kScale;
    const double nurseHeight = 3.1 * kScale;
    Json floor1 =
        floor(1, RoomKind::Treatment, RoomKind::Pharmacy,
              Json::array({Figure("doctor", Vec(side - 2.0, stand, 0.0), "Doctor", "FemaleDoc_3",
                                  figureWidth, figureHeight),
                           Figure("patient", Vec(side + 3.0, stand, 0.3), "Patient", "Male_4",
                                  figureWidth, figureHeight),
                           Figure("pharmacist", Vec(-side + 2.0, stand, -0.5), "Pharmacist",
                                  "FemaleNurseOfficer_1", nurseWidth, nurseHeight)}));
    Json floor2 = floor(2, RoomKind::Observation, RoomKind::Break,
                        Json::array({Figure("nurse", Vec(side - 1.0, stand, 0.2), "Nurse",
                                            "FemaleNurse_1", nurseWidth, nurseHeight),
                                     Figure("patient", Vec(side + 4.0, stand, 0.0), "Patient",
                                            "Female_2", figureWidth, figureHeight),
                                     Figure("doctor", Vec(-side + 1.0, stand, 0.4), "Doctor",
                                            "MaleDoc_2", figureWidth, figureHeight)}));
    Json roof = Object("roof", Vec(0, 2 * h - Sizes::kRoofOffset, 0), Json::array(),
                       RoofSlabs(resources, Sizes::kRoofStand));
    roof["children"].push_back(Flag(resources));

    Json clouds = Json::array();
    const struct {
        int picture;
        double x, y, z, width;
    } kClouds[] = {{1, 14, 26, -30, 12}, {3, -10, 30, -36, 14}, {2, 30, 33, -40, 10}};
    for (const auto& c : kClouds) {
        const std::string sprite = "Art/Tower/cloud_" + std::to_string(c.picture);
        const auto pixels = PictureSize(resources, sprite.c_str());
        const double scale = std::round(c.width * 100.0 / pixels[0] * 1e4) / 1e4;
        Json cloud = Object("cloud_" + std::to_string(c.picture), Vec(c.x, c.y, c.z),
                            Json::array({{{"type", "SpriteRenderer"}, {"sprite", sprite}}}));
        cloud["scale"] = Vec(scale, scale, 1);
        clouds.push_back(std::move(cloud));
    }

    Json tower = Object("Tower", nullptr, Json::array(),
                        Json::array({ground, path, lobby, floor1, floor2, roof,
                                     Object("clouds", nullptr, Json::array(), clouds)}));
    // Its front stands at z = 0, where the camera frames a floor's width, as the game's tower.
    tower["position"] = Vec(0, 0, Sizes::kTowerZ * kScale);
    tower["scale"] = Vec(kScale, kScale, kScale);

    Json caption = Object("txt_Caption", nullptr,
                          Json::array({{{"type", "RectTransform"},
                                        {"anchorMin", {0, 1}},
                                        {"anchorMax", {1, 1}},
                                        {"pivot", {0.5, 1}},
                                        {"anchoredPosition", {0, -60}},
                                        {"sizeDelta", {0, 60}}},
                                       {{"type", "Text"},
                                        {"text", "Quelo Hospital"},
                                        {"fontSize", 40},
                                        {"alignment", "MiddleCenter"},
                                        {"color", {0.1, 0.15, 0.3}}}}));
    Json ui = Object("UI", nullptr,
                     Json::array({{{"type", "RectTransform"}},
                                  {{"type", "Canvas"}, {"renderMode", "ScreenSpaceOverlay"}},
                                  {{"type", "CanvasScaler"},
                                   {"uiScaleMode", "ScaleWithScreenSize"},
                                   {"referenceResolution", {600, 800}},
                                   {"matchWidthOrHeight", 0.5}}}),
                     Json::array({caption}));
    return {{"name", "DemoTower"}, {"objects", Json::array({camera, cameraDemo, tower, ui})}};
}

Json WorldCanvas(const std::string& name, const std::vector<std::string>& components,
                 Json children = Json::array(), double scale = 1.0) {
    Json list = Json::array({{{"type", "RectTransform"}, {"sizeDelta", {8, 4}}},
                             {{"type", "Canvas"}, {"renderMode", "WorldSpace"}}});
    for (const auto& type : components) {
        list.push_back({{"type", type}});
    }
    // A larger overlay stands a little lower, so that its top row keeps clear of the room's name.
    const double y = Sizes::kSlab + Sizes::kRoomHeight * 0.5 - (scale - 1.0) * 2.0;
    Json canvas = Object(name, Vec(0, std::round(y * 1e4) / 1e4, Sizes::kRoomDepth * 0.5), list,
                         std::move(children));
    if (scale != 1.0) {
        canvas["scale"] = Vec(scale, scale, scale);
    }
    return canvas;
}

// The room overlay's own widgets. The overlay canvas is laid out in world units (8 x 4 in front of
// the room); panels with texts are laid out in hundredths of a world unit, the details row in
// tenths (its slots are 8 units wide, a marked slot 11).
Json Rect(std::initializer_list<double> size, std::initializer_list<double> position = {0, 0}) {
    return {
        {"type", "RectTransform"}, {"sizeDelta", Json(size)}, {"anchoredPosition", Json(position)}};
}

Json Text(const std::string& name, const std::string& text, int size,
          std::initializer_list<double> box, std::initializer_list<double> position,
          bool translated = false) {
    Json components = Json::array({Rect(box, position),
                                   {{"type", "Text"},
                                    {"text", text},
                                    {"fontSize", size},
                                    {"alignment", "MiddleCenter"},
                                    {"color", {1.0, 1.0, 1.0}},
                                    {"raycastTarget", false}}});
    if (translated) {
        components.push_back({{"type", "LanguageRefresher"}});
    }
    return Object(name, nullptr, components);
}

/// The build timer: the room's name, the time left over a bar, the whole panel a button.
Json BuildOverview() {
    Json fill = Object(
        "img_Fill", nullptr,
        Json::array({{{"type", "RectTransform"},
                      {"anchorMin", {0, 0}},
                      {"anchorMax", {0, 1}},
                      {"pivot", {0, 0.5}},
                      {"sizeDelta", {0, 0}}},
                     {{"type", "Image"}, {"color", {0.35, 0.85, 0.3}}, {"raycastTarget", false}}}));
    Json bar = Object(
        "Slider", nullptr,
        Json::array(
            {Rect({660, 34}, {0, -48}),
             {{"type", "Image"}, {"color", {0.05, 0.07, 0.12, 0.9}}, {"raycastTarget", false}},
             {{"type", "Slider"}, {"fill", "img_Fill"}, {"value", 1}}}),
        Json::array({fill}));
    Json time = Object("panel_Time", nullptr, Json::array({Rect({700, 170}, {0, -40})}),
                       Json::array({Text("txt_Time", "", 84, {680, 100}, {0, 18}), bar}));
    // Low in the room, below the overlay's top row: the room's icon and its idle marker stand
    // clear above it.
    Json panel = Object("panel_BuildOverview", nullptr,
                        Json::array({Rect({720, 230}, {0, -0.85}),
                                     {{"type", "Image"},
                                      {"sprite", "Art/Panels/panel_Inner"},
                                      {"imageType", "Sliced"},
                                      {"color", {0.1, 0.12, 0.2, 0.85}}},
                                     {{"type", "Button"}},
                                     {{"type", "RoomBuildOverview"}}}),
                        Json::array({Text("txt_Name", "", 82, {700, 96}, {0, 62}), time}));
    panel["scale"] = {0.01, 0.01, 0.01};
    return panel;
}

/// The row of what the room cures or produces: five slots (the most diseases a room cures),
/// each a background with its picture.
Json Details() {
    Json slots = Json::array();
    for (int i = 0; i < 5; ++i) {
        Json picture = Object("img_Icon", nullptr,
                              Json::array({{{"type", "RectTransform"},
                                            {"anchorMin", {0, 0}},
                                            {"anchorMax", {1, 1}},
                                            {"sizeDelta", {-2, -2}}},
                                           {{"type", "Image"}, {"raycastTarget", false}}}));
        slots.push_back(
            Object("img_Background", nullptr,
                   Json::array({Rect({8, 8}),
                                {{"type", "Image"},
                                 {"sprite", "Art/RoomUI/disease_bg_unknown"},
                                 {"raycastTarget", false}},
                                {{"type", "LayoutElement"}, {"minWidth", 8}, {"minHeight", 8}}}),
                   Json::array({picture})));
    }
    Json panel = Object("panel_RoomDetails", nullptr,
                        Json::array({Rect({56, 12}, {0, -1.2}),
                                     {{"type", "HorizontalLayoutGroup"},
                                      {"spacing", 1},
                                      {"childAlignment", "MiddleCenter"}},
                                     {{"type", "RoomDetails"}}}),
                        slots);
    panel["scale"] = {0.1, 0.1, 0.1};
    return panel;
}

// The overlay's row under the room's name, from the floor's middle outwards (a right room's
// overlay shows its x mirrored, a left room's is turned round, so the row reads the same way on
// both sides): the room's icon, the add-patient button, the patient count, the idle marker in the
// middle (a pharmacy's in the add-patient button's place), the doctor's widget (and, while the
// doctor walks there, the walk indicator in its place), the head of department's badge; the
// medicine cabinet stands below the outer end. Spaced so that no widget covers another at any
// zoom; the icon stands far enough from the door's end that the pin of a patient standing there
// (the walking paths put a room's first patient there) stays clear of it.
constexpr double kRowIconX = 4.6;
constexpr double kAddPatientX = 3.3;
constexpr double kRowY = 0.9;

/// The room's icon at the row's inner end.
Json RoomIcon() {
    return Object("img_RoomIcon", nullptr,
                  Json::array({Rect({1.0, 1.0}, {kRowIconX, kRowY}),
                               {{"type", "Image"}, {"raycastTarget", false}}}));
}

/// The add-patient button and the patient counter (shown once the room is collected). The
/// button carries its widget itself: assign mode hides and shows it in every room at each start
/// and end, so it is no deeper than its two pictures.
Json PatientWidgets() {
    Json patient = Object(
        "btn_AddPatient", nullptr,
        Json::array({Rect({1.0, 1.0}, {kAddPatientX, kRowY}),
                     {{"type", "Image"}, {"sprite", "Art/Buttons/btn_SquareMediumGreenDefault"}},
                     {{"type", "Button"}},
                     {{"type", "RoomPatient"}}}),
        Json::array({Object("img_Icon", nullptr,
                            Json::array({{{"type", "RectTransform"},
                                          {"anchorMin", {0, 0}},
                                          {"anchorMax", {1, 1}},
                                          {"sizeDelta", {-0.16, -0.16}}},
                                         {{"type", "Image"},
                                          {"sprite", "Art/HUD/icon_btn_patients"},
                                          {"preserveAspect", true},
                                          {"raycastTarget", false}}}))}));
    // The counter is placed in the overlay's world units (it is drawn at a hundredth of its own
    // size), between the add-patient button and the idle marker, on a dark badge so that its
    // white count reads over any interior. The badge is a child of its own, as the count is: on a
    // floor's left side the counter turns each of its pictures to face the camera.
    Json badge = Object("img_CountBadge", nullptr,
                        Json::array({Rect({176, 88}),
                                     {{"type", "Image"},
                                      {"sprite", "Art/Backgrounds/background_SlotDarkBlue"},
                                      {"imageType", "Sliced"},
                                      {"raycastTarget", false}}}));
    Json counter =
        Object("panel_PatientCount", nullptr,
               Json::array({Rect({176, 88}, {1.6, 0.7}), {{"type", "RoomPatients"}}}),
               Json::array({badge, Text("txt_PatientCount", "0/0", 82, {176, 88}, {0, 0})}));
    counter["scale"] = {0.01, 0.01, 0.01};
    counter["active"] = false;
    return Json::array({patient, counter});
}

/// The assign-mode tint over the whole room, drawn below the overlay's widgets; its rectangle is
/// fitted to the room by FitTintToRoom().
Json NPCFit() {
    return Object(
        "img_NPCFit", nullptr,
        Json::array({{{"type", "RectTransform"}},
                     {{"type", "Image"}, {"color", {0.0, 0.0, 0.0, 0.0}}, {"raycastTarget", false}},
                     {{"type", "RoomNPCFit"}}}));
}

/// Sizes and places a room overlay's tint over the room's whole open front, where the overlay
/// stands: the overlay's own rectangle is smaller than the room, may stand lower than the room's
/// middle and is drawn larger by its scale, none of which the tint may follow.
Json FitTintToRoom(Json canvas) {
    const double scale = canvas.contains("scale") ? canvas["scale"][0].get<double>() : 1.0;
    const double drop =
        Sizes::kSlab + Sizes::kRoomHeight * 0.5 - canvas["position"][1].get<double>();
    const auto canvasUnits = [scale](double worldUnits) {
        return std::round(worldUnits / scale * 1e4) / 1e4;
    };
    for (auto& child : canvas["children"]) {
        if (child["name"] == "img_NPCFit") {
            child["components"][0] = {
                {"type", "RectTransform"},
                {"sizeDelta", {canvasUnits(Sizes::kRoomWidth), canvasUnits(Sizes::kRoomHeight)}},
                {"anchoredPosition", {0.0, canvasUnits(drop)}}};
        }
    }
    return canvas;
}

/// What placing a patient in a treatment room would give: the disease on its quality background,
/// the reward (experience and soft currency, each beside its currency's icon) and the treatment
/// time with the room's doctor. The world's canvases show a room's overlay from behind, so what
/// stands at -x here is seen on the right: the disease, with the rewards and time to its left.
Json AssignInformation(const std::string& name, bool flipped) {
    Json disease =
        Object("img_DiseaseIcon", nullptr,
               Json::array({Rect({90, 90}), {{"type", "Image"}, {"raycastTarget", false}}}));
    Json quality = Object(
        "img_QualityIcon", nullptr,
        Json::array({Rect({110, 110}, {-168, 0}), {{"type", "Image"}, {"raycastTarget", false}}}),
        Json::array({disease}));
    const auto currency = [](const std::string& icon, const char* sprite, double x) {
        return Object(icon, nullptr,
                      Json::array({Rect({40, 40}, {x, 0}),
                                   {{"type", "Image"},
                                    {"sprite", sprite},
                                    {"preserveAspect", true},
                                    {"raycastTarget", false}}}));
    };
    Json rewards = Object("panel_Reward", nullptr, Json::array({Rect({380, 60}, {55, 32})}),
                          Json::array({currency("img_XPBonus", "Art/HUD/icon_XP", 151),
                                       Text("txt_XPBonus", "+0", 42, {116, 56}, {69, 0}),
                                       currency("img_Bonus", "Art/HUD/icon_Coin", -13),
                                       Text("txt_Bonus", "+0", 42, {116, 56}, {-95, 0})}));
    // The panel is its own background (every placing shows a hundred of them: an object less
    // each). Drawn at twice the hundredths of the other panels, so that its texts read at the
    // starting zoom; a little low, clear of the room's name, and towards the floor's middle,
    // clear of the room's outer corner.
    Json panel = Object(
        name, nullptr,
        Json::array({Rect({460, 140}, {1.2, -0.2}),
                     {{"type", "Image"},
                      {"sprite", "Art/Panels/panel_Inner"},
                      {"imageType", "Sliced"},
                      {"color", {0.1, 0.12, 0.2, 0.85}},
                      {"raycastTarget", false}},
                     {{"type", "AssignPanel"}}}),
        Json::array({quality, rewards, Text("txt_Treatmenttime", "", 42, {280, 50}, {62, -36})}));
    panel["scale"] = {0.02, 0.02, 0.02};
    if (flipped) {
        panel["rotation"] = {0, 180, 0};
    }
    return panel;
}

/// The medicine cabinet's popup over a treatment room: the premium medicine on its own at the
/// cabinet's end, beside the three normal qualities, in one row over the room (the camera comes
/// close to the room while it is open), with a pointer at the cabinet; opened and closed by its
/// clips. Its rows are made from "Prefabs/IngameUI/Room/MedicineCabinet/item_CabinetMedicine"
/// when it first opens. As every overlay it is seen from behind: -x is towards the cabinet.
Json CabinetPopup() {
    const auto row = [](const std::string& name, double width, double x) {
        return Object(name, nullptr,
                      Json::array({Rect({width, 260}, {x, 0}),
                                   {{"type", "HorizontalLayoutGroup"},
                                    {"spacing", 10},
                                    {"childAlignment", "MiddleCenter"}}}));
    };
    Json pointer = Object(
        "panel_Pointer", nullptr, Json::array({Rect({50, 50}, {-380, -140})}),
        Json::array({Object("img_CabinetPointer", nullptr,
                            Json::array({{{"type", "RectTransform"}, {"sizeDelta", {50, 50}}},
                                         {{"type", "Image"},
                                          {"color", {0.1, 0.12, 0.2, 0.9}},
                                          {"raycastTarget", false}}}))}));
    // A square turned on its corner: the half below the popup's edge points at the cabinet.
    pointer["children"][0]["rotation"] = {0, 0, 45};
    Json popup = Object(
        "panel_CabinetMedicines", nullptr,
        Json::array({Rect({880, 280}, {-1.0, -0.15}),
                     {{"type", "Image"},
                      {"sprite", "Art/Panels/panel_Inner"},
                      {"imageType", "Sliced"},
                      {"color", {0.1, 0.12, 0.2, 0.9}}},
                     {{"type", "CanvasGroup"}},
                     {{"type", "Animator"}, {"controller", "Animations/CabinetMedicines"}},
                     {{"type", "CabinetMedicines"}}}),
        Json::array({pointer, row("panel_MedPrem", 200, -325), row("panel_MedNormal", 620, 109)}));
    popup["scale"] = {0.01, 0.01, 0.01};
    popup["active"] = false;
    return popup;
}

/// A template holding only a panel with these components.
Json Widget(const std::string& name, Json components, Json children = Json::array()) {
    return Object(name, nullptr, std::move(components), std::move(children));
}

void Write(const std::filesystem::path& file, const Json& content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content.dump(2) << "\n";
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quelo-generate-tower <Rooms.json> <resources folder>\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            std::cerr << "cannot read " << argv[1] << "\n";
            return 1;
        }
        const auto rooms = nlohmann::json::parse(in);
        const std::filesystem::path root = argv[2];
        const std::filesystem::path prefabs = root / "Prefabs";
        // The pictures are those of the resources folder the table belongs to
        // (<resources>/Config/Assets/Rooms.json), wherever the templates are written.
        const std::filesystem::path pictures =
            std::filesystem::absolute(argv[1]).parent_path().parent_path().parent_path();

        Write(prefabs / "Hospital.json", Hospital(pictures));
        Write(prefabs / "HospitalLevel.json", Level(pictures));
        Write(root / "Scenes" / "DemoTower.json", DemoTower(pictures));
        Write(root / "Materials" / "Facade.json", Json{{"name", "Facade"},
                                                       {"blend", "alpha"},
                                                       {"floats", {{"_Alpha", 1.0}}},
                                                       {"texture", "Art/Tower/facade"}});
        for (const DrawnBox& drawn : kDrawnBoxes) {
            Json material = {{"name", drawn.material}};
            if (drawn.seeThrough) {
                material["blend"] = "alpha";
            }
            material["texture"] = std::string("Art/Tower/") + drawn.picture;
            Write(root / "Materials" / (std::string(drawn.material) + ".json"), material);
        }
        for (const TiledBox& drawn : kTiledBoxes) {
            Json material{{"name", drawn.material},
                          {"texture", std::string("Art/Tower/") + drawn.picture},
                          {"textureScale", {drawn.u, drawn.v}}};
            if (drawn.offsetV != 0.0) {
                material["textureOffset"] = {0.0, drawn.offsetV};
            }
            Write(root / "Materials" / (std::string(drawn.material) + ".json"), material);
        }
        Write(root / "Materials" / "FacadeLobby.json", Json{{"name", "FacadeLobby"},
                                                            {"blend", "alpha"},
                                                            {"floats", {{"_Alpha", 1.0}}},
                                                            {"texture", "Art/Tower/facade_lobby"}});

        std::set<std::string> done;
        for (const auto& room : rooms) {
            const std::string id = room.value("id", "");
            const std::string type = room.value("type", "");
            if (type == "cantbebuild" || !done.insert(id).second) {
                continue;  // the lobby and the roof are part of the tower's own template
            }
            Write(prefabs / "Rooms" / "Combined" / ("room_" + id + ".json"),
                  Room(pictures, id, type));
        }
        Write(prefabs / "Rooms" / "Combined" / "room_placeholder.json",
              Room(pictures, "placeholder", ""));
        // The burst a room shows where a swap has put it.
        Write(prefabs / "Effects" / "particle_OnSwapped.json",
              Object("particle_OnSwapped", Vec(0, Sizes::kSlab + Sizes::kRoomHeight * 0.5, 0),
                     Json::array({{{"type", "ParticleEmitter"},
                                   {"duration", 0.4},
                                   {"burst", 40},
                                   {"rate", 0},
                                   {"lifetime", 1.2},
                                   {"speed", 4.0},
                                   {"spread", 70},
                                   {"size", 0.35},
                                   {"gravity", 3.0},
                                   {"startColor", {1.0, 0.9, 0.4, 1.0}},
                                   {"endColor", {1.0, 1.0, 1.0, 0.0}}}})));

        const std::filesystem::path overlays = prefabs / "IngameUI" / "Room";
        // The room's pins take taps through their canvas group (off in assign mode and while
        // another room's cabinet is open). They sit in hundredths of a world unit, the units the
        // pins' templates and the characters' pin canvases use; a pharmacy also shows its
        // pharmacist's state.
        const auto pins = [](bool pharmacy) {
            Json cabinet = CabinetPopup();
            // No child of its own: the pins it spawns are named as their templates, and the
            // tutorial finds them by those names below it.
            Json handler =
                Object("panel_PinHandler", nullptr,
                       Json::array({{{"type", "RectTransform"}, {"sizeDelta", {400, 200}}},
                                    {{"type", "CanvasGroup"}},
                                    {{"type", "RoomPinHandler"}}}));
            Json holder = Object("panel_Pins", nullptr,
                                 Json::array({{{"type", "RectTransform"}, {"sizeDelta", {4, 2}}}}),
                                 Json::array({handler}));
            holder["scale"] = {0.01, 0.01, 0.01};
            Json children =
                Json::array({NPCFit(), holder, cabinet, BuildOverview(), Details(), RoomIcon()});
            if (!pharmacy) {
                for (auto& widget : PatientWidgets()) {
                    children.push_back(widget);
                }
            }
            return children;
        };
        Write(overlays / "canvas_RoomUI.json",
              FitTintToRoom(WorldCanvas("canvas_RoomUI", {"CanvasGroup", "Room"}, pins(false),
                                        kOverlayScale)));
        Write(overlays / "canvas_PharmaUI.json",
              FitTintToRoom(WorldCanvas("canvas_PharmaUI", {"CanvasGroup", "Room"}, pins(true),
                                        kOverlayScale)));
        // The pharmacist's link, put first under a pharmacy's overlay.
        Write(overlays / "panel_PharmaUI.json",
              Widget("panel_PharmaUI", Json::array({Rect({1, 1}), {{"type", "RoomPharmacy"}}})));
        // An idle treatment room's or pharmacy's marker, at the overlay's top middle. A pharmacy
        // has no patients, so there it stands in the add-patient button's place, beside the
        // room's icon: the pharmacist's status icon stands over her at the room's middle (each
        // kind puts her between 2.5 units outwards and 1.1 inwards of it).
        Write(overlays / "panel_RoomStandby.json",
              Widget("panel_RoomStandby",
                     Json::array({Rect({1.1, 1.1}, {0, 0.7}),
                                  {{"type", "Image"}, {"sprite", "Art/RoomUI/icon_Standby"}},
                                  {{"type", "CanvasGroup"}},
                                  {{"type", "RoomStandby"},
                                   {"pharmacyPosition", {kAddPatientX, kRowY}}}})));
        // The assign information panels of a right and a left room (the left one's contents
        // turned back, as its overlay is turned round).
        Write(overlays / "panel_AssignInformation.json",
              AssignInformation("panel_AssignInformation", false));
        Write(overlays / "panel_AssignInformationFlipped.json",
              AssignInformation("panel_AssignInformationFlipped", true));
        // The lobby's help and transfer buttons, on the wall either side of the waiting patients,
        // whose pins would otherwise cover them: help over the desk's side, transfer beyond the
        // last seat (the seats stand at tower x 2.4 to 10.4, their pins reach about 0.8 further;
        // the overlay is drawn kOverlayScale times its units).
        const std::filesystem::path building = prefabs / "IngameUI" / "Building";
        const auto lobbyButton = [&](const char* name, double x, const char* background,
                                     const char* component, const char* icon) {
            Write(building / (std::string(name) + ".json"),
                  Widget(name,
                         Json::array({Rect({1.5, 1.5}, {x, 1.4}),
                                      {{"type", "Image"}, {"sprite", background}},
                                      {{"type", "Button"}},
                                      {{"type", component}}}),
                         Json::array({Object("img_Icon", nullptr,
                                             Json::array({{{"type", "RectTransform"},
                                                           {"anchorMin", {0, 0}},
                                                           {"anchorMax", {1, 1}},
                                                           {"sizeDelta", {-0.3, -0.3}}},
                                                          {{"type", "Image"},
                                                           {"sprite", icon},
                                                           {"preserveAspect", true},
                                                           {"raycastTarget", false}}}))})));
        };
        lobbyButton("btn_Help", -6.8, "Art/Buttons/btn_SquareMediumYellowDefault", "HelpButton",
                    "Art/HUD/icon_btn_info");
        lobbyButton("btn_Transfer", 11.3, "Art/Buttons/btn_SquareMediumGreenDefault",
                    "TransferButton", "Art/HUD/icon_btn_patients");
        // The sparkles of a finished build over its timer.
        Write(prefabs / "Effects" / "particle_BuildReady.json",
              Object("particle_BuildReady", Vec(0, 0, -0.1),
                     Json::array({{{"type", "ParticleEmitter"},
                                   {"duration", 1.0},
                                   {"looping", true},
                                   {"burst", 0},
                                   {"rate", 12},
                                   {"lifetime", 1.0},
                                   {"speed", 1.2},
                                   {"spread", 180},
                                   {"size", 0.18},
                                   {"gravity", -0.5},
                                   {"startColor", {1.0, 0.95, 0.5, 1.0}},
                                   {"endColor", {1.0, 1.0, 1.0, 0.0}}}})));
        // The special treatment room's badge of its head of department, left of the patient
        // button.
        Write(overlays / "panel_HeadOfDepartment.json",
              Widget("panel_HeadOfDepartment",
                     Json::array({Rect({0.9, 0.9}, {-3.4, 0.9}),
                                  {{"type", "Image"},
                                   {"sprite", "Art/Buttons/btn_SquareMediumGreenDefault"}},
                                  {{"type", "Button"}},
                                  {{"type", "CanvasGroup"}},
                                  {{"type", "RoomHeadOfDepartment"}}}),
                     Json::array(
                         {Object("img_HeadOfDepartment", nullptr,
                                 Json::array({{{"type", "RectTransform"},
                                               {"anchorMin", {0, 0}},
                                               {"anchorMax", {1, 1}},
                                               {"sizeDelta", {-0.15, -0.15}}},
                                              {{"type", "Image"},
                                               {"sprite", "Art/Characters/Staff/HeadOfDepartment"},
                                               {"preserveAspect", true},
                                               {"raycastTarget", false}}}))})));
        // The new-content hint of an empty side, at its top right while rooms wait to be built.
        Json hint = Object(
            "panel_NewContent", nullptr,
            Json::array(
                {{{"type", "RectTransform"},
                  {"anchorMin", {1, 1}},
                  {"anchorMax", {1, 1}},
                  {"anchoredPosition", {-0.6, -0.6}},
                  {"sizeDelta", {0.9, 0.9}}},
                 {{"type", "Image"}, {"sprite", "Art/Effects/hint"}, {"raycastTarget", false}}}));
        hint["active"] = false;
        // The buildable mark of build mode over the whole side, and the add icon in the middle.
        Json fit = Object(
            "panel_PatientFit", nullptr,
            Json::array(
                {{{"type", "RectTransform"},
                  {"anchorMin", {0, 0}},
                  {"anchorMax", {1, 1}},
                  {"sizeDelta", {0, 0}}},
                 {{"type", "Image"}, {"color", {1.0, 1.0, 1.0, 0.75}}, {"raycastTarget", false}}}));
        Json add = Object("img_Add", nullptr,
                          Json::array({Rect({1.2, 1.2}),
                                       {{"type", "Image"},
                                        {"sprite", "Art/Buttons/btn_SquareBigGreenDefault"},
                                        {"raycastTarget", false}}}));
        Write(overlays / "canvas_RoomPlaceholder.json",
              WorldCanvas("canvas_RoomPlaceholder", {"RoomPlaceholder"},
                          Json::array({fit, add, hint})));
    } catch (const std::exception& e) {
        std::cerr << "quelo-generate-tower: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
