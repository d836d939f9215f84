#pragma once
// Plane points of the curve geometry and the projective solver: two
// single-precision reals, in metres on the pitch or in pixels on a picture,
// whichever the caller works in.

namespace kv {

struct PointXY {
    float x = 0.0f;
    float y = 0.0f;
};

struct PointPair {
    PointXY first;
    PointXY second;
};

inline bool operator==(const PointXY& a, const PointXY& b) { return a.x == b.x && a.y == b.y; }

}  // namespace kv
