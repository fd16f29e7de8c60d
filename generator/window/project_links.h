#pragma once

// Where users find the project and reach its makers: the About box's two links.
namespace forgemap {

inline constexpr const char* kHomepageUrl = "https://forgemap.example.org";
inline constexpr const char* kMailAddress = "forgemap@example.org";

} // namespace forgemap
