#pragma once
// When the game hides and shows the banner around interstitials. Nothing is
// shown on the day of the first launch (uiDataTime::installDays 0).
class BannerRule {
public:
    // Before the lead-in overlay of an interstitial: hidden unless it is the first day.
    static void hideBeforeInterstitial();
    // When the lead-in overlay goes: hidden and shown again, unless it is the first day.
    static void refreshAfterInterstitial();
    // After the return interstitial (the application object's showHomeFullAdEnd).
    static void showAfterReturnInterstitial();
    // The main menu at creation; noBannerDrawn is the draw of remote switch 0.
    static void showOnMainMenu(bool noBannerDrawn);
    // The logo screen at creation, whatever the day.
    static void hideOnLogo();
};
