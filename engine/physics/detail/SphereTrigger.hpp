#pragma once
// SphereTriggerConfiguration: Bullet's collision set-up, except for a pair of
// whole convex objects where one is a trigger, one is a sphere and the other
// is not: while the other lies wholly inside the sphere, with room to spare,
// the pair is touching without Bullet testing the shapes (GJK and its
// penetration solver cost a step for everything inside a sphere that holds a
// whole arena). Near the sphere's surface Bullet's own algorithm decides, as
// everywhere else.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine {

class SphereTriggerConfiguration : public btDefaultCollisionConfiguration {
  public:
    SphereTriggerConfiguration();
    ~SphereTriggerConfiguration() override;

    btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int type0, int type1) override;

  private:
    struct CreateFunc;
    std::vector<std::unique_ptr<CreateFunc>> funcs_; // one per shape type pair with a sphere
};

} // namespace engine
