// Ellipses and elliptic arcs, traced by the midpoint method.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>
#include <vector>

#include "dravo/graphics/graph.h"
#include "graphics/graph_internal.h"

namespace dravo::platform {

using namespace graph_internal;

namespace {

// The pixels of an ellipse outline around (0, 0), first quadrant only
// (x >= 0, y >= 0 meaning up), by the midpoint method: an 8-connected curve.
std::vector<std::pair<i64, i64>> QuarterEllipse(i64 A, i64 B) {
  std::vector<std::pair<i64, i64>> Points;
  const i64 A2 = A * A, B2 = B * B;
  i64 X = 0, Y = B;
  // Region 1: slope above -1, step x.
  i64 Dx = 0, Dy = 2 * A2 * Y;
  i64 D1 = 4 * B2 - 4 * A2 * B + A2;  // 4 x the usual decision value
  while (Dx < Dy) {
    Points.push_back({X, Y});
    if (D1 < 0) {
      ++X;
      Dx += 2 * B2;
      D1 += 4 * (Dx + B2);
    } else {
      ++X;
      --Y;
      Dx += 2 * B2;
      Dy -= 2 * A2;
      D1 += 4 * (Dx - Dy + B2);
    }
  }
  // Region 2: slope below -1, step y.
  i64 D2 = B2 * (2 * X + 1) * (2 * X + 1) + 4 * A2 * (Y - 1) * (Y - 1) - 4 * A2 * B2;
  while (Y >= 0) {
    Points.push_back({X, Y});
    if (D2 > 0) {
      --Y;
      Dy -= 2 * A2;
      D2 += 4 * (A2 - Dy);
    } else {
      --Y;
      ++X;
      Dx += 2 * B2;
      Dy -= 2 * A2;
      D2 += 4 * (Dx - Dy + A2);
    }
  }
  return Points;
}

}  // namespace

void Ellipse(int X, int Y, int StartAngle, int EndAngle, int XRadius, int YRadius) {
  if (!Ready()) return;
  const i64 CX = AbsX(X), CY = AbsY(Y);
  // Radii beyond the screen's reach are cut so the pixel walk stays short.
  constexpr i64 MaxRadius = 1 << 14;  // keeps the midpoint terms well inside 64 bits
  const i64 A = std::min<i64>(std::llabs(i64(XRadius)), MaxRadius);
  const i64 B = std::min<i64>(std::llabs(i64(YRadius)), MaxRadius);
  PixelSink Sink(G.Colour, false);
  auto Plot = [&](i64 PX, i64 PY) {
    Sink.Plot(PX, PY);
    if (G.Thickness == ThickWidth) {
      Sink.Plot(PX - 1, PY);
      Sink.Plot(PX + 1, PY);
      Sink.Plot(PX, PY - 1);
      Sink.Plot(PX, PY + 1);
    }
  };
  if (A == 0 || B == 0) {
    // A flat ellipse is a line through the centre.
    TraceLine(CX - A, CY - B, CX + A, CY + B, SolidPattern, G.Thickness, Sink);
    Changed();
    return;
  }
  const i64 Span = i64(EndAngle) - i64(StartAngle);
  const bool Whole = Span >= 360;
  const double Start = double(((i64(StartAngle) % 360) + 360) % 360);
  const double Width = Whole ? 360.0 : double(((Span % 360) + 360) % 360);
  // Pixels are taken by their parametric angle; the pixel nearest to each
  // end angle is always drawn too, so an arc includes its ends.
  struct Nearest {
    double Distance = 1e9;
    i64 DX = 0, DY = 0;
  } NearStart, NearEnd;
  auto Offer = [](Nearest& N, double Distance, i64 DX, i64 DY) {
    if (Distance < N.Distance) N = {Distance, DX, DY};
  };
  for (const auto& [PX, PY] : QuarterEllipse(A, B)) {
    const i64 Mirrors[4][2] = {{PX, PY}, {-PX, PY}, {-PX, -PY}, {PX, -PY}};
    for (int M = 0; M < 4; ++M) {
      // Axis pixels appear in two mirrors; plotting twice is harmless in copy mode.
      const i64 DX = Mirrors[M][0], DY = Mirrors[M][1];
      if (Whole) {
        Plot(CX + DX, CY - DY);
        continue;
      }
      const double Angle =
          std::atan2(double(DY) / double(B), double(DX) / double(A)) * 180.0 / std::numbers::pi;
      const double From = std::fmod(Angle - Start + 720.0, 360.0);  // 0..360 past the start
      if (From <= Width) Plot(CX + DX, CY - DY);
      Offer(NearStart, std::min(From, 360.0 - From), DX, DY);
      const double FromEnd = std::fabs(From - Width);
      Offer(NearEnd, std::min(FromEnd, 360.0 - FromEnd), DX, DY);
    }
  }
  if (!Whole) {
    Plot(CX + NearStart.DX, CY - NearStart.DY);
    Plot(CX + NearEnd.DX, CY - NearEnd.DY);
  }
  Changed();
}

}  // namespace dravo::platform
