#pragma once
// What the application object asks of the ad pacing when the app goes to the
// background and comes back.
namespace ad_hooks {

// Tells the ad pacing that the app went to the background.
void enterBackground();
// On returning after a long absence: whether an interstitial may be shown now.
bool canShowAdOnReturn();
// Shows the interstitial behind its short lead-in overlay.
void showInterstitialWithLeadIn();

} // namespace ad_hooks
