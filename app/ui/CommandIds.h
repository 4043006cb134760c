#pragma once
// Command ids of the program's own menu items and buttons (the framework's
// are in platform/CommandIds.h).

namespace cmd {

constexpr int kDisclaimer = 32987;
constexpr int kShowThicknessWarnings = 32989;
constexpr int kAlwaysShowAllowableStress = 33009;
constexpr int kShowAllowableStressIfFailed = 33010;
constexpr int kModeDesign = 33025;
constexpr int kModeResearch = 33026;
constexpr int kInfoOnTheWeb = 33034;
constexpr int kShowBinderWarnings = 33035;
constexpr int kSelectAll = 33042;
constexpr int kFwdRegularIntervals = 33043;
constexpr int kFwdNearCracks = 33044;
constexpr int kFwdMeanModulus = 33049;
constexpr int kFwdMeanMinus2SD = 33050;
constexpr int kScreenCapture = 33052;
constexpr int kUseAllStrains = 33057;
constexpr int kIgnoreLowStrains = 33058;
constexpr int kViewThresholdValues = 33059;
constexpr int kBlankButtonFirst = 33066;  // 33066..33083: blank toolbar buttons
constexpr int kBlankButtonLast = 33083;
constexpr int kModeTrtable = 33093;
constexpr int kExportVersion7 = 33095;

// Resources.
constexpr int kMainFrameResource = 128;
constexpr int kProjectTemplate = 135;
constexpr int kControlPanelForm = 170;

}  // namespace cmd
