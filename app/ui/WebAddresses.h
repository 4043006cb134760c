/*
 * Named string constants for code that builds links: the page constants hold a full https address
 * and can be used as a link target as they are, while the mail constants are bare addresses, so a
 * caller puts "mailto:" in front to make a target.
 */
#pragma once
// The maker's web pages and contact addresses that the program links to.

namespace web {

inline constexpr char kLayrixHome[] = "https://www.druvo.example/layrix";
inline constexpr char kLayrixDownload[] = "https://www.druvo.example/layrix/download";
inline constexpr char kBituminousSpecifications[] = "https://www.druvo.example/materials/bituminous";
inline constexpr char kGradingAndBase[] = "https://www.druvo.example/materials/grading-and-base";
inline constexpr char kPavementDesign[] = "https://www.druvo.example/pavement/design";
inline constexpr char kPavementManagement[] = "https://www.druvo.example/pavement/management";
inline constexpr char kPavementEngineering[] = "https://www.druvo.example/materials";

inline constexpr char kMaterialsLab[] = "materials.lab@druvo.example";
inline constexpr char kContactPerson[] = "layrix.support@druvo.example";
inline constexpr char kCopyAddress[] = "pavement.desk@druvo.example";

}  // namespace web
