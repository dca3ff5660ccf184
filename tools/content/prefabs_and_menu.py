"""Writes the small content files: the prefabs (the ads coordinator, the gameplay music)."""
import os

from scene_kit import CONTENT, bind, button, comp, label, obj, panel, stretch, write_prefab, write_scene


def mellowmere():
    # The gameplay music, started with every level.
    return obj("Mellowmere(Brisklark)", components=[
        comp("AudioSource", clip="mellowmere-brisklark", loop=True, playOnAwake=True, volume=0.5, clipLength=96)])


def ad_loading_panel():
    # Raised by the coordinator in front of an interstitial; it takes itself down after 3 s.
    return obj("AdLoadingBG", active=False, components=[
        stretch(), comp("Canvas", sortingOrder=100), comp("Image", color="#000000cc"), comp("adLoadingCanvas"),
    ], children=[label("Text", "", size=(900, 80), font=36)])


def ads_coordinator():
    # The ads coordinator's object with its format components; it outlives scene loads.
    # Live mode with the sandbox network's own unit ids (not a real network's): every component
    # loads the unit the coordinator hands it, so scenario scripts can steer each unit by its id.
    live_ads = 1       # AdsManager.AdsType.LiveAds
    bottom_center = 3  # BannerPosition.BottomCenter
    units = {
        "APPOpenID": "hd-sandbox/app-open",
        "BannerID_LF": "hd-sandbox/banner-lf",
        "BannerID_MF": "hd-sandbox/banner-mf",
        "BannerID_HF": "hd-sandbox/banner-hf",
        "CustomBannerID_LF": "hd-sandbox/custom-banner-lf",
        "CustomBannerID_MF": "hd-sandbox/custom-banner-mf",
        "CustomBannerID_HF": "hd-sandbox/custom-banner-hf",
        "InterstitialID_HF_50": "hd-sandbox/interstitial-hf-50",
        "InterstitialID_HF_40": "hd-sandbox/interstitial-hf-40",
        "InterstitialID_HF_30": "hd-sandbox/interstitial-hf-30",
        "InterstitialID_HF_20": "hd-sandbox/interstitial-hf-20",
        "InterstitialID_HF_10": "hd-sandbox/interstitial-hf-10",
        "InterstitialID_HF": "hd-sandbox/interstitial-hf",
        "InterstitialID_MF": "hd-sandbox/interstitial-mf",
        "InterstitialID_LF": "hd-sandbox/interstitial-lf",
        "RewardedID": "hd-sandbox/rewarded",
    }
    return obj("AdsManager", components=[
        comp("AdsManager", adsType=live_ads, bannerPosition=bottom_center, adLoadingBG="AdsManager/AdLoadingBG",
             **units),
        comp("AdmobBanner"),
        comp("AdmobBannerCustom"),
        comp("AdmobRewarded"),
        comp("AppOpenAdManager"),
        # After the rewarded and app-open components, so their first loads are answered first.
        comp("AdmobInterstitial"),
        # The consent flow starts with the coordinator, once per run.
        comp("GDPRInitilizationForm"),
    ], children=[ad_loading_panel()])


def write(content_dir=CONTENT):
    prefabs = os.path.join(content_dir, "prefabs")
    write_prefab(os.path.join(prefabs, "mellowmere.json"), __file__, "Mellowmere(Brisklark)", mellowmere())
    write_prefab(os.path.join(prefabs, "ads_coordinator.json"), __file__, "AdsCoordinator", ads_coordinator())


if __name__ == "__main__":
    write()
