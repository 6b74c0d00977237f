#pragma once
// Scheduler: runs sequences (Sequence.hpp) and scheduled calls for one world.
//
// Each runner of a sequence holds the wait its routine asked for when that
// runner last resumed it. Frame, seconds and condition waits resume in the
// frame, after every update, in the order the runners started; physics-step
// waits after each step's contacts. A wait never ends in the frame (or step)
// that began it. Seconds waits and scheduled calls
// count scaled time; a scheduled call never runs once its behaviour is gone.

#include "engine/scene/Sequence.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Behaviour;
class Clock;

// Identifies a scheduled method (a pointer to member) so it can be cancelled.
struct InvokeKey {
    std::type_index type = typeid(void);
    std::array<unsigned char, 16> bytes{};
    bool operator==(const InvokeKey&) const = default;

    template <class T>
    static InvokeKey of(void (T::*method)()) {
        static_assert(sizeof(method) <= sizeof(bytes));
        InvokeKey key{typeid(method)};
        std::memcpy(key.bytes.data(), &method, sizeof(method));
        return key;
    }
};

class Scheduler {
  public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}

    // A new runner for the sequence, run at once up to its next wait.
    void start(Behaviour& owner, const Sequence& sequence);
    void stop(const Sequence& sequence);
    void stop_all(const Behaviour& owner);
    void resume_frame_waits();
    void resume_step_waits();

    void invoke(Behaviour& owner, InvokeKey key, std::function<void()> call, float delay,
                float repeat_rate);
    void cancel_invoke(const Behaviour& owner, const InvokeKey* key);
    bool is_invoking(const Behaviour& owner, const InvokeKey* key) const;
    void run_due_invokes();

    // The behaviour is being destroyed: its runners and calls go.
    void forget(const Behaviour& owner);

    std::size_t runner_count() const { return runners_.size(); }
    // The names of the sequences the behaviour runs, one per runner, in start order.
    std::vector<std::string> running_sequence_names(const Behaviour& owner) const;

  private:
    struct Runner {
        std::shared_ptr<Sequence::State> sequence;
        Behaviour* owner;
        Sequence::WaitKind kind = Sequence::WaitKind::Frame;
        std::function<bool()> condition = nullptr;
        double wake_time = 0;
        std::uint64_t wake_frame = 0;
        std::uint64_t wake_step = 0;
        bool stopped = false;
    };
    struct Call {
        Behaviour* owner;
        InvokeKey key;
        std::function<void()> call;
        double due;
        std::uint64_t earliest_frame;
        float repeat_rate;
        bool cancelled = false;
    };

    void resume(std::size_t runner);
    void wait_for(Runner& runner, Sequence::Wait wait);
    bool due(const Runner& runner) const;
    void stop_runner(Runner& runner);
    void stop_where(const std::function<bool(const Runner&)>& match);
    void drop_stopped();

    const Clock& clock_;
    std::vector<Runner> runners_;
    std::vector<Call> calls_;
    int busy_ = 0; // passes and routines running; stopped runners are erased at 0
};

} // namespace engine
