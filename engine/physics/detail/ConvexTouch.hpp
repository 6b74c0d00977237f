#pragma once
// convex_shapes_touch: whether two convex shapes, margins included, touch or
// overlap, which is all a trigger needs to know: no contact points, no
// penetration depth. A sphere around a shape's point nearest its centre is
// settled without GJK (a trigger sphere holding a whole arena holds most of
// what moves in it).

class btConvexShape;
class btTransform;

namespace engine {

bool convex_shapes_touch(const btConvexShape& a, const btTransform& at_a, const btConvexShape& b,
                         const btTransform& at_b);

} // namespace engine
