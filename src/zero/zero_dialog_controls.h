#pragma once

namespace qelvo::zero {

// Template 166 and its controls. Each phase has a result edit (the kept value) and a
// history edit (the readings of the last Read); there is no control 1353.
inline constexpr int kZeroDialogTemplateId = 166;

inline constexpr int kReadButtonId = 1342;
inline constexpr int kUpdateButtonId = 1343;

inline constexpr int kRzAResultEditId = 1344;
inline constexpr int kRzBResultEditId = 1345;
inline constexpr int kRzCResultEditId = 1346;
inline constexpr int kRzAHistoryEditId = 1347;
inline constexpr int kRzBHistoryEditId = 1348;
inline constexpr int kRzCHistoryEditId = 1349;
inline constexpr int kHallAResultEditId = 1350;
inline constexpr int kHallBResultEditId = 1351;
inline constexpr int kHallAHistoryEditId = 1352;
inline constexpr int kHallBHistoryEditId = 1354;

inline constexpr int kHallGroupId = 1355;
inline constexpr int kHallALabelId = 1356;
inline constexpr int kHallBLabelId = 1357;
inline constexpr int kRzGroupId = 1358;
inline constexpr int kRzALabelId = 1359;
inline constexpr int kRzBLabelId = 1360;
inline constexpr int kRzCLabelId = 1361;

}  // namespace qelvo::zero
