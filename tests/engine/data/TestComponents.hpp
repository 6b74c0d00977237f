/*
 * Gives the data tests components whose fields span the value kinds a data file can hold, plus
 * small assets and one function that registers them all. A type lists its fields by name in
 * describe, and a component lists the methods data may call in operations. Tests call
 * register_test_types before they load anything, because data refers to the types by the names
 * given there. The registration and the asset map last for the whole process and are shared by its
 * tests.
 */
#pragma once
// Small component and asset types for data tests, registered under test names.

#include "engine/scene/AssetRegistry.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/OperationCall.hpp"
#include "engine/scene/World.hpp"

#include <map>

namespace test_data {

using namespace engine;

struct TestClip : Asset {
    static constexpr const char* kind = "clip";
    const char* asset_kind() const override { return kind; }
};

struct TestSprite : Asset {
    static constexpr const char* kind = "sprite";
    const char* asset_kind() const override { return kind; }
};

enum class Mode { Patrol, Attack };
// The unnamed argument carries no value; its type picks the overload. Names stand in enumerator
// order, so "attack" at index 1 belongs to Mode::Attack, and a new enumerator needs its name at
// the matching place.
constexpr std::array<std::string_view, 2> enum_names(Mode) {
    return {"patrol", "attack"};
}

struct Surface {
    Ref<Transform> part;
    float max_angle = 0;
    Vec3 axis{1, 0, 0};
    void describe(Fields& f) { f("part", part)("max_angle", max_angle)("axis", axis); }
};

struct Marker : Behaviour {
    std::string note;
    // What awake saw: the whole scene must exist by then.
    bool saw_hud_in_awake = false;
    // A copy of note taken in awake: a value that arrives only later shows in note but not here.
    std::string note_in_awake;
    void describe(Fields& f) override { f("note", note); }
    void awake() override {
        saw_hud_in_awake = world().find("HUD") != nullptr;
        note_in_awake = note;
    }
};

// Each name has its own bit, so a mix fits in one int: strobe and landing give 2 + 4 = 6.
inline constexpr std::array<NamedValue, 3> light_names = {
    {{"nav", 1}, {"strobe", 2}, {"landing", 4}}};

struct Craft : Behaviour {
    bool armed = false;
    int rockets = 0;
    float speed = 1;
    std::string label;
    Mode mode = Mode::Patrol;
    int lights = 0; // flags of light_names
    Vec2 size;
    Vec3 offset;
    Vec4 weights;
    Quat turn;
    Color tint;
    Ref<Object> explosion;
    Ref<Transform> muzzle;
    Ref<Craft> wingman;
    Ref<Marker> marker;
    std::shared_ptr<TestClip> sound;
    std::vector<Surface> surfaces;
    std::vector<float> gears;
    std::vector<Ref<Object>> friends;

    // A member takes part in loading only if it is named here.
    void describe(Fields& f) override {
        f("armed", armed)("rockets", rockets)("speed", speed)("label", label)("mode", mode);
        // lights is a plain int like rockets, so flags() is what passes the name table along with
        // it.
        f.flags("lights", lights, light_names);
        f("size", size)("offset", offset)("weights", weights)("turn", turn)("tint", tint);
        f("explosion", explosion)("muzzle", muzzle)("wingman", wingman)("marker", marker)("sound",
                                                                                          sound);
        f("surfaces", surfaces)("gears", gears)("friends", friends);
    }
};

// Offers one operation of each argument kind and notes each call it gets.
struct Panel : Behaviour {
    std::vector<std::string> calls;
    // The method pointers carry the signatures, so the argument kind follows from each parameter:
    // none, float, int, bool, string or object.
    void operations(Operations& o) override {
        o("Open", &Panel::Open)("Zoom", &Panel::Zoom)("Go", &Panel::Go)("Pause", &Panel::Pause);
        o("Say", &Panel::Say)("Show", &Panel::Show);
    }
    void Open() { calls.push_back("Open"); }
    // std::to_string writes six decimals, so a factor of 2 is noted as "Zoom 2.000000".
    void Zoom(float factor) { calls.push_back("Zoom " + std::to_string(factor)); }
    void Go(int level) { calls.push_back("Go " + std::to_string(level)); }
    void Pause(bool on) { calls.push_back(on ? "Pause true" : "Pause false"); }
    void Say(const std::string& text) { calls.push_back("Say " + text); }
    // Null is an accepted argument and is noted as "Show null".
    void Show(Object* object) { calls.push_back("Show " + (object ? object->name() : "null")); }
};

// A widget event in miniature: the calls data sets, made on click().
struct Switch : Behaviour {
    std::vector<OperationCall> on_click;
    void describe(Fields& f) override { f("on_click", on_click); }
    void click() const {
        for (const OperationCall& call : on_click)
            call.invoke();
    }
};

// Registers the test types (once) and a few assets: clip:engine, clip:gun, sprite:lock.
inline void register_test_types() {
    // Every fixture calls this again in the same process; the flag makes later calls return before
    // adding anything twice.
    static bool done = false;
    if (done) return;
    done = true;
    component_registry().add<Craft>("Craft");
    component_registry().add<Marker>("Marker");
    component_registry().add<Panel>("Panel");
    component_registry().add<Switch>("Switch");
    // Static, because the lambdas registered below read the map long after this function has
    // returned.
    static std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets;
    for (std::string name : {"engine", "gun"}) {
        auto clip = std::make_shared<TestClip>();
        clip->set_asset_name(name);
        assets["clip:" + name] = clip;
    }
    auto lock = std::make_shared<TestSprite>();
    lock->set_asset_name("lock");
    assets["sprite:lock"] = lock;
    for (std::string kind : {"clip", "sprite"}) {
        // kind is captured by value, as the loop variable is gone after each pass. Asking the
        // "clip" loader for "gun" looks up "clip:gun"; an unknown name gives null.
        asset_registry().add(kind, [kind](std::string_view name) -> std::shared_ptr<Asset> {
            auto found = assets.find(kind + ":" + std::string(name));
            return found == assets.end() ? nullptr : found->second;
        });
    }
}

} // namespace test_data
