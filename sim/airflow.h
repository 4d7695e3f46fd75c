// The fans' airflow, drawn anew on their redraw steps from the generator and the fan's two blow
// ranges. Every rule whose range condition holds draws one value and replaces the result, so
// with both ranges 0 two values are drawn and the airflow ends as 0.
#pragma once

namespace motion {

// The left fan's vertical acceleration, negative upward: a base of 8 plus a random part of up
// to 10.0018, times the range of the drawn direction, times 0.2.
float DrawLeftFanAirflow(int iFwd, int iRev);

// The right fan's horizontal acceleration, negative leftward: a random part of up to 4, times
// the range of the drawn direction, times 0.2; no base.
float DrawRightFanAirflow(int iFwd, int iRev);

} // namespace motion
