#include "engine/nav/NavAgent.hpp"

#include "engine/nav/Navigation.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/World.hpp"

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int max_path = 512;
constexpr int max_corners = 4;

Vec3 vec(const float* p) {
    return {p[0], p[1], p[2]};
}

struct Found {
    dtPolyRef ref = 0;
    Vec3 point;
};

// The nearest polygon within about an agent's reach of p.
Found nearest_poly(const NavMesh& mesh, Vec3 p) {
    const NavMeshSettings& s = mesh.settings();
    float center[3] = {p.x, p.y, p.z};
    float extents[3] = {s.agent_radius * 2, s.agent_height * 2, s.agent_radius * 2};
    Found found;
    float nearest[3];
    if (dtStatusSucceed(
            mesh.query().findNearestPoly(center, extents, &mesh.filter(), &found.ref, nearest))) {
        found.point = vec(nearest);
    }
    return found;
}

Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}

// Recast rounds the surface up to whole voxels; this takes the rounding back.
Vec3 ground(const NavMesh& mesh, Vec3 on_mesh) {
    return on_mesh - Vec3{0, mesh.settings().cell_height, 0};
}

} // namespace

NavAgent::NavAgent() : corridor_(std::make_unique<dtPathCorridor>()) {
    corridor_->init(max_path);
}

NavAgent::~NavAgent() = default;

void NavAgent::describe(Fields& f) {
    f("speed", speed, Range::size())("angular_speed", angular_speed, Range::size());
    f("acceleration", acceleration, Range::size());
    f("stopping_distance", stopping_distance, Range::size())("base_offset", base_offset,
                                                             Range::world());
}

bool NavAgent::set_destination(Vec3 destination) {
    destination_ = destination;
    wants_destination_ = true;
    if (!is_active_and_enabled() || !seat()) return true; // walked to once the agent is on a mesh
    return plan();
}

void NavAgent::reset_path() {
    wants_destination_ = false;
    has_path_ = false;
    remaining_ = 0;
    velocity_ = Vec3::zero();
}

void NavAgent::on_enable() {
    mesh_.reset(); // take a place afresh where the object now is
    velocity_ = Vec3::zero();
}

// Takes a place on the current mesh when there is none yet, the mesh changed,
// or code moved the object since the agent last did.
bool NavAgent::seat() {
    Navigation* navigation = world().system<Navigation>();
    const std::shared_ptr<const NavMesh>& current = navigation ? navigation->current() : nullptr;
    if (!current) {
        mesh_.reset();
        has_path_ = false;
        return false;
    }
    if (current == mesh_ && transform().position() == written_) return true;
    Found found = nearest_poly(*current, transform().position() - Vec3{0, base_offset, 0});
    if (!found.ref) {
        mesh_.reset();
        has_path_ = false;
        return false;
    }
    mesh_ = current;
    float pos[3] = {found.point.x, found.point.y, found.point.z};
    corridor_->reset(found.ref, pos);
    transform().set_position(ground(*current, found.point) + Vec3{0, base_offset, 0});
    written_ = transform().position();
    if (wants_destination_) plan();
    return true;
}

bool NavAgent::plan() {
    Found end = nearest_poly(*mesh_, destination_);
    if (!end.ref) return false;
    dtPolyRef path[max_path];
    int count = 0;
    float end_pos[3] = {end.point.x, end.point.y, end.point.z};
    dtNavMeshQuery& query = mesh_->query();
    query.findPath(corridor_->getFirstPoly(), end.ref, corridor_->getPos(), end_pos,
                   &mesh_->filter(), path, &count, max_path);
    if (count == 0) return false;
    // A partial path ends at the reachable point nearest the destination.
    if (path[count - 1] != end.ref)
        query.closestPointOnPoly(path[count - 1], end_pos, end_pos, nullptr);
    corridor_->setCorridor(end_pos, path, count);
    has_path_ = true;
    remaining_ = measure_remaining();
    return true;
}

float NavAgent::measure_remaining() const {
    float corners[max_corners * 3];
    unsigned char flags[max_corners];
    dtPolyRef polys[max_corners];
    int n = corridor_->findCorners(corners, flags, polys, max_corners, &mesh_->query(),
                                   &mesh_->filter());
    Vec3 at = vec(corridor_->getPos());
    float total = 0;
    for (int i = 0; i < n; ++i) {
        total += distance(at, vec(corners + i * 3));
        at = vec(corners + i * 3);
    }
    // Past the corners looked at, the rest is counted as a straight line. The
    // corridor drops a corner the agent stands on, so fewer than max_corners
    // may come back while more lie ahead: only the end flag tells.
    if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END))
        total += distance(at, vec(corridor_->getTarget()));
    return total;
}

void NavAgent::update() {
    if (!seat() || !has_path_) return;
    steer(delta_time());
}

void NavAgent::steer(float dt) {
    remaining_ = measure_remaining();
    float to_go = remaining_ - stopping_distance;
    if (to_go <= 1e-3f || dt <= 0) {
        velocity_ = Vec3::zero();
        return;
    }
    float corners[max_corners * 3];
    unsigned char flags[max_corners];
    dtPolyRef polys[max_corners];
    int n = corridor_->findCorners(corners, flags, polys, max_corners, &mesh_->query(),
                                   &mesh_->filter());
    if (n == 0) return;
    Vec3 pos = vec(corridor_->getPos());
    Vec3 direction = flat(vec(corners) - pos).normalized();
    // Slow down in time to stop where the path ends.
    float wanted = std::min(speed, std::sqrt(2 * acceleration * to_go));
    velocity_ = move_towards(velocity_, direction * wanted, acceleration * dt);
    Vec3 step = velocity_ * dt;
    if (step.length() > to_go) step = step.normalized() * to_go;
    Vec3 next = pos + step;
    float target[3] = {next.x, next.y, next.z};
    corridor_->movePosition(target, &mesh_->query(), &mesh_->filter());
    transform().set_position(ground(*mesh_, vec(corridor_->getPos())) + Vec3{0, base_offset, 0});
    written_ = transform().position();
    turn_towards(direction, dt);
    remaining_ = measure_remaining();
}

void NavAgent::turn_towards(Vec3 direction, float dt) {
    if (direction.sqr_length() == 0) return;
    Quat wanted = Quat::look_rotation(direction);
    transform().set_rotation(rotate_towards(transform().rotation(), wanted, angular_speed * dt));
}

} // namespace engine
