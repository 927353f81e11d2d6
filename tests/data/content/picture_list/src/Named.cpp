// What the picture-list check reads: "Art/Comment/example" in a comment names nothing.
#include <string>

std::string Pictures(const std::string& suffix) {
    const char* listed = "Art/HUD/icon_Coin";
    const char* ranged = "Art/MedShop/img_shop_3";
    const char* keyed = "Art/RoomIcons/icon_anything";
    const char* beginning = "Art/Diseases/icon_";
    // With the suffix "x" this gives "Art/Pins/pin_x" and the next line "Art/Pins/pin_newx";
    // neither full path stands in the source as one literal.
    const std::string built = std::string("Art/Pins/pin_") + suffix;
    const std::string completed = "Art/Pins/pin_new" + suffix;
    const char* unlisted = "Art/Nowhere/icon_Lost";
    // Joins all seven, so each variable is used.
    return std::string(listed) + ranged + keyed + beginning + built + completed + unlisted;
}
