#pragma once

/// Adverts. No advert is shown: displaying one only resets the saved advert counter and saves,
/// unless the player bought the no-ads product.
class AdHandler {
public:
    AdHandler() = delete;

    static void Display();
};
