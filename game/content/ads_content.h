#pragma once
// The advertising manager as scenes make it: on an object of its own that survives scene loads,
// with the offline provider as its SDK and services facade. Every game scene calls it when it is
// built; the manager made by a second load removes itself, so one serves the whole run.
#include "engine/ads/offline_ad_provider.h"

class AdsManager;

// The offline provider's settings for this run: GRIDWRIGHT_AD_FILL ("always", "never",
// "every-other") sets the fill of every placement; unset, every request fills. A value it does
// not know is logged and left out.
gw::OfflineAdSettings offlineAdSettings();

AdsManager& createAdsManager(const gw::OfflineAdSettings& settings = offlineAdSettings());
