/*
 * Turns a component's fields into JSON by letting its own description drive a visitor. Each visit
 * converts one value and hands it to put, which files it under its name or appends it, depending
 * on the container being filled. Lists and records recurse through a fresh JsonDumper over a
 * container of their own, which is then put into the outer one. References at each level go
 * through the caller's namer.
 */
#include "engine/data/detail/FieldDump.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/OperationCall.hpp"

#include <charconv>
#include <cstdlib>

namespace engine {

using json = nlohmann::ordered_json;

// Prints the shortest digits that identify the float, then parses them as a double. 0.1f gives the
// text 0.1 and so the double nearest 0.1, where a plain widening would give 0.10000000149011612.
double shortest_double(float value) {
    char text[32];
    // to_chars writes no terminator, so one byte is held back for the NUL that strtod needs.
    auto [end, error] = std::to_chars(text, text + sizeof text - 1, value);
    if (error != std::errc{}) return value;
    *end = '\0';
    return std::strtod(text, nullptr);
}

namespace {

json numbers(std::initializer_list<float> values) {
    json array = json::array();
    for (float v : values)
        array.push_back(shortest_double(v));
    return array;
}

// Keeps references to the output container and the namer, so both must outlive the visitor. The
// container has to be made an array or an object beforehand, because put chooses by its kind.
class JsonDumper final : public FieldVisitor {
  public:
    // Fills an object by field name, or an array for a list's elements.
    JsonDumper(json& out, const ObjectNamer& name_of) : out_(out), name_of_(name_of) {}
    using FieldVisitor::visit;

    void visit(std::string_view name, bool& v) override { put(name, v); }
    void visit(std::string_view name, int& v) override { put(name, v); }
    void visit(std::string_view name, float& v) override { put(name, shortest_double(v)); }
    void visit(std::string_view name, std::string& v) override { put(name, v); }
    void visit(std::string_view name, Vec2& v) override { put(name, numbers({v.x, v.y})); }
    void visit(std::string_view name, Vec3& v) override { put(name, numbers({v.x, v.y, v.z})); }
    void visit(std::string_view name, Vec4& v) override {
        put(name, numbers({v.x, v.y, v.z, v.w}));
    }
    void visit(std::string_view name, Quat& v) override {
        put(name, numbers({v.x, v.y, v.z, v.w}));
    }
    void visit(std::string_view name, Color& v) override {
        put(name, numbers({v.r, v.g, v.b, v.a}));
    }
    void visit(std::string_view name, RefField& v) override {
        Object* target = v.object();
        put(name, target ? json(name_of_(*target)) : json(nullptr));
    }
    void visit(std::string_view name, AssetField& v) override {
        std::shared_ptr<Asset> asset = v.get();
        put(name, asset ? json(std::string(asset->asset_kind()) + ":" + asset->asset_name())
                        : json(nullptr));
    }
    void visit(std::string_view name, ListField& v) override {
        json elements = json::array();
        // The inner dumper writes to an array, so the names it is given are ignored and elements
        // keep their visiting order.
        JsonDumper dumper(elements, name_of_);
        for (std::size_t i = 0; i < v.size(); ++i)
            v.visit(i, dumper);
        put(name, std::move(elements));
    }
    void visit(std::string_view name, NamedField& v) override {
        json names = json::array();
        for (const NamedValue& named : v.names()) {
            // A flag is listed only if all its bits are set: 5 with names for 1, 2 and 4 lists
            // those for 1 and 4. A name for 0 is skipped, as it would match every value.
            bool set = v.is_flags() ? (v.get() & named.value) == named.value && named.value != 0
                                    : v.get() == named.value;
            if (set) names.push_back(std::string(named.name));
        }
        if (v.is_flags()) return put(name, std::move(names));
        // If several names share a value, the first is written; a value without a name is written
        // as its number.
        put(name, names.empty() ? json(v.get()) : names[0]);
    }

    // In the shape a data file writes a call (OperationCall.hpp).
    void visit(std::string_view name, OperationCall& v) override {
        json call = json::object();
        Component* target = v.target.get();
        // Names only the object. The loader finds the component again by looking for one that
        // declares the operation.
        call["target"] = target ? json(name_of_(target->object())) : json(nullptr);
        call["operation"] = v.operation;
        if (target) {
            Operations operations = Operations::of(*target);
            const Operations::Entry* entry = operations.find(v.operation);
            // The loader refuses an argument for an operation that takes none, so the key is
            // written only where one is expected.
            if (entry && entry->argument != ArgumentKind::none)
                call["argument"] = argument(entry->argument, v.argument);
        }
        put(name, std::move(call));
    }
    void visit(std::string_view name, RecordField& v) override {
        json record = json::object();
        JsonDumper dumper(record, name_of_);
        Fields fields(dumper);
        v.describe(fields);
        put(name, std::move(record));
    }

  private:
    json argument(ArgumentKind kind, const OperationArgument& a) const {
        switch (kind) {
        case ArgumentKind::number:
            return shortest_double(a.number);
        case ArgumentKind::integer:
            return a.integer;
        case ArgumentKind::flag:
            return a.flag;
        case ArgumentKind::text:
            return a.text;
        case ArgumentKind::object:
            return a.object ? json(name_of_(*a.object)) : json(nullptr);
        case ArgumentKind::none:
            break;
        }
        return nullptr;
    }

    void put(std::string_view name, json value) {
        if (out_.is_array()) {
            out_.push_back(std::move(value));
        } else {
            out_[std::string(name)] = std::move(value);
        }
    }

    json& out_;
    const ObjectNamer& name_of_;
};

} // namespace

json dump_fields(Component& component, const ObjectNamer& name_of) {
    json out = json::object();
    JsonDumper dumper(out, name_of);
    Fields fields(dumper);
    component.describe(fields);
    return out;
}

} // namespace engine
