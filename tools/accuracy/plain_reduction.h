#pragma once
// The plain forms of the place reductions and the sidereal time (see
// plain_reduction.cpp), with the signatures of the program's own.

#include <cstdint>

#include "ephem/reduction_context.h"

namespace skyledger::plain {

void apparentBodyPlace(ReductionContext& ctx, double jd, std::int16_t body, std::int16_t observerBody, double& ra,
                       double& dec, double& distance);
bool apparentStarPlace(ReductionContext& ctx, double jd, std::int16_t observerBody, double catalogRa, double catalogDec,
                       double pmRa, double pmDec, double parallax, double radialVelocity, double& ra, double& dec);
void greenwichSiderealTime(const ReductionContext& ctx, double jdHigh, double jdLow, std::int16_t kind, double& gst);
void nutationAngles(const ReductionContext& ctx, double t, double& dpsi, double& deps);

}  // namespace skyledger::plain
