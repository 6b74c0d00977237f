#pragma once
// ParticleSystem: CPU particles drawn as camera-facing squares.
//
// It simulates in update (so it runs headless too, and game code sees
// is_playing), in world space, in scaled time. While playing it emits `rate`
// particles a second from its object's position, along its +Z within a cone of
// `spread` degrees; `burst` more come at once on play(). Each lives
// `start_lifetime` seconds, grows from `start_size` to `start_size * end_size`,
// and fades out over the second half of its life. stop() ends emission;
// particles already out live on. With a `duration` above 0 the system stops
// itself after that long. Emission follows the emitter's path between frames,
// so trails behind fast objects stay continuous.

#include "engine/math/Color.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

#include <cstdint>
#include <vector>

namespace engine {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    Color color;
    float size = 1;
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public Behaviour {
  public:
    Color start_color = Color::white();
    float start_size = 1;
    float start_speed = 5;
    float start_lifetime = 1;
    float rate = 10;    // particles per second while playing
    int burst = 0;      // particles emitted at once by play()
    float duration = 0; // seconds of emission per play(); 0: until stopped
    float spread = 15;  // half angle of the emission cone, degrees
    float gravity = 0;  // multiples of 9.81 down
    float end_size = 2; // size at the end of life, as a multiple of start_size
    int max_particles = 500;
    bool play_on_awake = true;
    bool additive = false; // adds light (flames, flashes) instead of covering (smoke)

    void describe(Fields& f) override;

    void play();
    void stop();
    bool is_playing() const { return playing_; }
    // Emits particles now, playing or not.
    void emit(int count);
    void clear() { particles_.clear(); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Also join and leave the world's list the renderer draws from.
    void on_enable() override;
    void on_disable() override;
    void update() override;

  private:
    void spawn(Vec3 at);
    float random01();
    Vec3 random_direction();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float played_for_ = 0;
    float emit_debt_ = 0;
    Vec3 last_position_;
    std::uint32_t seed_ = 0;
};

} // namespace engine
