#pragma once
// What the direct ad-network SDK tells about its start-up and about each advert: adapter states,
// the paid value of an impression and which adapter filled the request.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vx {

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
  AdapterState state = AdapterState::NotReady;
  std::string description;
  int latencyMillis = 0;
};

/// The answer of a finished initialisation: one entry per mediation adapter, by adapter name.
struct InitializationStatus {
  std::map<std::string, AdapterStatus> adapterStatusMap;
};

constexpr const char* AdapterStateName(AdapterState s) { return s == AdapterState::Ready ? "Ready" : "NotReady"; }

enum class AdValuePrecision { Unknown, Estimated, PublisherProvided, Precise };

/// The revenue of one impression.
struct AdValue {
  std::int64_t valueMicros = 0;  ///< in millionths of the currency unit
  std::string currencyCode;      ///< ISO 4217; may be empty
  AdValuePrecision precision = AdValuePrecision::Unknown;
};

/// The adapter (the network) that served an advert.
struct AdapterResponseInfo {
  std::string adapterClassName;
  std::string adSourceName;
  std::string adSourceId;
  std::int64_t latencyMillis = 0;
};

struct ResponseInfo {
  std::string responseId;
  std::string mediationAdapterClassName;
  /// The adapter that filled the request; absent when the SDK could not tell.
  std::optional<AdapterResponseInfo> loadedAdapterResponseInfo;
};

/// Request-wide settings given to the SDK before it starts.
struct RequestConfiguration {
  std::vector<std::string> testDeviceIds;
  bool tagForChildDirectedTreatment = false;
  bool tagForUnderAgeOfConsent = false;
  std::string maxAdContentRating;
};

/// One advert request; the default one carries nothing.
struct AdRequest {
  std::vector<std::string> keywords;
};

enum class AdPosition { Top, Bottom };

/// A banner's size in canvas units.
struct AdSize {
  float width = 0;
  float height = 0;
};

}  // namespace vx
