#include "tools/pilo/street_map.h"

#include <algorithm>
#include <cmath>

namespace dashview {

namespace {

constexpr uint32_t kLand = 0xEEEAE0;
constexpr uint32_t kPark = 0xCFE3B8;
constexpr uint32_t kWater = 0xAACDEB;
constexpr uint32_t kRoadEdge = 0xD3CEC3;
constexpr uint32_t kRoad = 0xFFFFFF;
constexpr uint32_t kAvenueEdge = 0xDDB24C;
constexpr uint32_t kAvenue = 0xF7D675;
constexpr uint32_t kRoute = 0x3F7FE8;
constexpr uint32_t kRouteEdge = 0x2A5DB0;
constexpr uint32_t kDestination = 0xD9473B;

class Canvas {
  public:
    Canvas(int width, int height)
        : width_(width), height_(height), pixels_(width * height, kLand) {}

    void FillRect(int left, int top, int right, int bottom, uint32_t colour) {
        left = std::max(left, 0), top = std::max(top, 0);
        right = std::min(right, width_), bottom = std::min(bottom, height_);
        for (int y = top; y < bottom; ++y)
            std::fill(pixels_.begin() + y * width_ + left, pixels_.begin() + y * width_ + right,
                      colour);
    }

    // Every pixel within `radius` of the segment (x0, y0)-(x1, y1).
    void Line(double x0, double y0, double x1, double y1, double radius, uint32_t colour) {
        const int left = static_cast<int>(std::floor(std::min(x0, x1) - radius));
        const int right = static_cast<int>(std::ceil(std::max(x0, x1) + radius));
        const int top = static_cast<int>(std::floor(std::min(y0, y1) - radius));
        const int bottom = static_cast<int>(std::ceil(std::max(y0, y1) + radius));
        const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
        for (int y = std::max(top, 0); y <= std::min(bottom, height_ - 1); ++y) {
            for (int x = std::max(left, 0); x <= std::min(right, width_ - 1); ++x) {
                double t = length2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / length2 : 0;
                t = std::clamp(t, 0.0, 1.0);
                const double ex = x0 + t * dx - x, ey = y0 + t * dy - y;
                if (ex * ex + ey * ey <= radius * radius) pixels_[y * width_ + x] = colour;
            }
        }
    }

    void Disc(double x, double y, double radius, uint32_t colour) {
        Line(x, y, x, y, radius, colour);
    }

    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<uint32_t> Take() { return std::move(pixels_); }

  private:
    int width_, height_;
    std::vector<uint32_t> pixels_;
};

// A road drawn twice: its edge, then its surface.
void Road(Canvas& c, double x0, double y0, double x1, double y1, double halfWidth, uint32_t edge,
          uint32_t surface) {
    c.Line(x0, y0, x1, y1, halfWidth + 1.5, edge);
    c.Line(x0, y0, x1, y1, halfWidth, surface);
}

}  // namespace

std::vector<uint32_t> DrawStreetMap(int width, int height) {
    Canvas c(width, height);
    const double w = width, h = height;
    // Parks between the streets.
    c.FillRect(width * 8 / 100, height * 10 / 100, width * 22 / 100, height * 30 / 100, kPark);
    c.FillRect(width * 62 / 100, height * 62 / 100, width * 80 / 100, height * 88 / 100, kPark);
    // A river from the top right to the left, as a chain of wide segments.
    double px = w * 1.05, py = h * 0.05;
    for (int i = 1; i <= 24; ++i) {
        const double t = i / 24.0;
        const double x = w * (1.05 - 1.15 * t), y = h * (0.05 + 0.55 * t + 0.06 * std::sin(t * 7));
        c.Line(px, py, x, y, h * 0.045, kWater);
        px = x, py = y;
    }
    // The street grid, with a bridge wherever it crosses the river.
    for (double x = w * 0.06; x < w; x += w * 0.115)
        Road(c, x, 0, x + w * 0.02, h, 4, kRoadEdge, kRoad);
    for (double y = h * 0.08; y < h; y += h * 0.16)
        Road(c, 0, y, w, y - h * 0.015, 4, kRoadEdge, kRoad);
    // An avenue across the town.
    Road(c, 0, h * 0.92, w, h * 0.22, 7, kAvenueEdge, kAvenue);
    // The route ahead of the car, and the car's position at its start.
    const double route[][2] = {
        {0.14, 0.97}, {0.14, 0.56}, {0.52, 0.55}, {0.53, 0.24}, {0.76, 0.23}};
    for (size_t i = 0; i + 1 < std::size(route); ++i)
        c.Line(route[i][0] * w, route[i][1] * h, route[i + 1][0] * w, route[i + 1][1] * h, 6.5,
               kRouteEdge);
    for (size_t i = 0; i + 1 < std::size(route); ++i)
        c.Line(route[i][0] * w, route[i][1] * h, route[i + 1][0] * w, route[i + 1][1] * h, 4.5,
               kRoute);
    c.Disc(route[1][0] * w, route[1][1] * h + h * 0.12, 13, kRoad);
    c.Disc(route[1][0] * w, route[1][1] * h + h * 0.12, 10, kRoute);
    const double* end = route[std::size(route) - 1];
    c.Disc(end[0] * w, end[1] * h, 11, kRoad);
    c.Disc(end[0] * w, end[1] * h, 8, kDestination);
    return c.Take();
}

}  // namespace dashview
