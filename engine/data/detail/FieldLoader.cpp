/*
 * Fills a component from JSON by walking its field description with a visitor that looks up each
 * field by name, converts the value and assigns it. Lists and records recurse through a JsonLoader
 * of their own with a longer path, so an error points at the exact element. Lookups in an object
 * also record the names asked for, and once the walk is over check_all_known uses them to refuse
 * the rest. Failures leave through reader_.fail, and references are resolved by the caller's
 * FieldTargets, which must already be able to find the objects.
 */
#include "engine/data/detail/FieldLoader.hpp"

#include "engine/scene/AssetRegistry.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/OperationCall.hpp"

#include <charconv>
#include <initializer_list>
#include <set>

namespace engine {

using nlohmann::json;

namespace {

// One loader serves one JSON object or array. It keeps references to the values, the reader and
// the targets, so these must outlive it, while the path is its own copy because nested loaders
// extend it.
class JsonLoader final : public FieldVisitor {
  public:
    // `values` is an object (a component's or a record's fields) or an array (a list).
    JsonLoader(const json& values, std::string path, const JsonReader& reader,
               const FieldTargets& targets)
        : values_(values), path_(std::move(path)), reader_(reader), targets_(targets) {}

    void visit(std::string_view name, bool& v) override { load(name, v, &JsonReader::read_bool); }
    void visit(std::string_view name, int& v) override { load(name, v, &JsonReader::read_int); }
    void visit(std::string_view name, float& v) override { load(name, v, &JsonReader::read_float); }
    void visit(std::string_view name, std::string& v) override {
        load(name, v, &JsonReader::read_string);
    }
    void visit(std::string_view name, Vec2& v) override { load(name, v, &JsonReader::read_vec2); }
    void visit(std::string_view name, Vec3& v) override { load(name, v, &JsonReader::read_vec3); }
    void visit(std::string_view name, Vec4& v) override { load(name, v, &JsonReader::read_vec4); }
    void visit(std::string_view name, Quat& v) override { load(name, v, &JsonReader::read_quat); }
    void visit(std::string_view name, Color& v) override { load(name, v, &JsonReader::read_color); }

    // The ranged overloads check before they assign, so a value out of range never reaches the
    // field.
    void visit(std::string_view name, float& v, const Range& range) override {
        if (const json* found = find(name))
            v = in_range(*found, name, range, &JsonReader::read_float);
    }
    void visit(std::string_view name, int& v, const Range& range) override {
        if (const json* found = find(name))
            v = in_range(*found, name, range, &JsonReader::read_int);
    }
    void visit(std::string_view name, Vec2& v, const Range& range) override {
        const json* found = find(name);
        if (!found) return;
        std::string path = JsonReader::at(path_, name);
        // Read into a local first, so that one bad coordinate leaves the whole vector unchanged.
        Vec2 read = reader_.read_vec2(*found, path);
        check_coordinates({read.x, read.y}, path, range);
        v = read;
    }
    void visit(std::string_view name, Vec3& v, const Range& range) override {
        const json* found = find(name);
        if (!found) return;
        std::string path = JsonReader::at(path_, name);
        Vec3 read = reader_.read_vec3(*found, path);
        check_coordinates({read.x, read.y, read.z}, path, range);
        v = read;
    }

    void visit(std::string_view name, RefField& v) override {
        const json* value = find(name);
        if (!value) return;
        std::string path = JsonReader::at(path_, name);
        // An explicit null clears the reference, while a missing key returned above and kept the
        // old value.
        if (value->is_null()) return v.clear();
        Object& target = referenced_object(*value, path);
        // assign_object refuses an object that has nothing of the field's type. The value is known
        // to be a string here, since referenced_object has read it as one, so the message can
        // quote it.
        if (!v.assign_object(target))
            reader_.fail(path, "'" + value->get<std::string>() +
                                   "' has no component of the field's type");
    }

    // { "target": "@path", "operation": "NAME", "argument": value }, checked
    // against the operations the target object's components declare.
    void visit(std::string_view name, OperationCall& call) override {
        const json* value = find(name);
        if (!value) return;
        std::string path = JsonReader::at(path_, name);
        const json& entry = reader_.object(*value, path);
        reader_.check_keys(entry, path, {"target", "operation", "argument"});
        auto target = entry.find("target");
        auto operation = entry.find("operation");
        if (target == entry.end()) reader_.fail(path, "a call needs a \"target\"");
        if (operation == entry.end()) reader_.fail(path, "a call needs an \"operation\"");
        Object& object = referenced_object(*target, JsonReader::at(path, "target"));
        std::string operation_path = JsonReader::at(path, "operation");
        std::string wanted = reader_.read_string(*operation, operation_path);

        // Built apart and moved into the field at the very end, so a failure in between leaves the
        // old call whole.
        OperationCall loaded;
        loaded.operation = wanted;
        ArgumentKind kind = ArgumentKind::none;
        std::string offered;
        // The first component that declares the operation becomes the target, in the object's
        // component order, and its entry decides the argument kind. The operations of the
        // components passed over are gathered only for the error message.
        for (const auto& component : object.components()) {
            Operations operations = Operations::of(*component);
            if (const Operations::Entry* found = operations.find(wanted)) {
                loaded.target = Ref<Component>(component.get());
                kind = found->argument;
                break;
            }
            std::string names = operations.names();
            if (!names.empty()) offered += (offered.empty() ? "" : ", ") + names;
        }
        if (!loaded.target) {
            std::string problem = "'";
            problem += target->get<std::string>() + "' offers no operation '" + wanted + "'";
            if (!offered.empty()) problem += " (operations: " + offered + ")";
            reader_.fail(operation_path, problem);
        }
        auto argument = entry.find("argument");
        std::string argument_path = JsonReader::at(path, "argument");
        // Argument and operation must agree both ways. These two checks also make sure that the
        // iterator dereferenced below points at a real entry.
        if (kind == ArgumentKind::none && argument != entry.end())
            reader_.fail(argument_path, "'" + wanted + "' takes no argument");
        if (kind != ArgumentKind::none && argument == entry.end())
            reader_.fail(path, "'" + wanted + "' takes " + describe(kind) + " \"argument\"");
        if (kind != ArgumentKind::none)
            read_argument(*argument, argument_path, kind, wanted, loaded.argument);
        call = std::move(loaded);
    }

    void visit(std::string_view name, AssetField& v) override {
        const json* value = find(name);
        if (!value) return;
        std::string path = JsonReader::at(path_, name);
        if (value->is_null()) {
            v.set(nullptr);
            return;
        }
        std::string text = reader_.read_string(*value, path);
        // Splits at the first colon, so the name may hold more of them: "kind:a:b" gives the kind
        // "kind" and the name "a:b".
        std::size_t colon = text.find(':');
        std::string kind = text.substr(0, colon);
        // Without a colon, substr has returned the whole text, which could equal the field's kind;
        // the npos test catches that bare kind.
        if (colon == std::string::npos || kind != v.kind()) {
            reader_.fail(path,
                         "expected \"" + std::string(v.kind()) + ":NAME\", not '" + text + "'");
        }
        // Asked before resolving, so that a kind nobody registered and a name missing within a
        // known kind give different messages.
        if (!asset_registry().knows(kind))
            reader_.fail(path, "no " + kind + " assets are registered");
        std::shared_ptr<Asset> asset =
            asset_registry().resolve(kind, std::string_view(text).substr(colon + 1));
        if (!asset) reader_.fail(path, "no " + kind + " named '" + text.substr(colon + 1) + "'");
        if (!v.set(asset)) reader_.fail(path, "'" + text + "' is not of the field's type");
    }

    void visit(std::string_view name, ListField& v) override {
        const json* value = find(name);
        if (!value) return;
        std::string path = JsonReader::at(path_, name);
        reader_.array(*value, path);
        // The list takes the array's length before its elements are visited, so each index passed
        // on has both an element and a JSON value. An empty array gives an empty list.
        v.resize(value->size());
        JsonLoader elements(*value, path, reader_, targets_);
        for (std::size_t i = 0; i < value->size(); ++i)
            v.visit(i, elements);
    }

    void visit(std::string_view name, NamedField& v) override {
        const json* value = find(name);
        if (!value) return;
        std::string path = JsonReader::at(path_, name);
        // A plain enum takes one name; flags take an array of names.
        if (!v.is_flags()) return v.set(named_value(*value, path, v.names()));
        reader_.array(*value, path);
        // Starts from zero, so the array replaces the old flags instead of adding to them: names
        // worth 1 and 4 give 5 whatever was set before, and an empty array clears the field. A
        // repeated name changes nothing.
        int bits = 0;
        for (std::size_t i = 0; i < value->size(); ++i)
            bits |= named_value((*value)[i], JsonReader::at(path, i), v.names());
        v.set(bits);
    }

    void visit(std::string_view name, RecordField& v) override {
        const json* value = find(name);
        if (!value) return;
        std::string path = JsonReader::at(path_, name);
        // The record is read in place, so members its JSON leaves out keep their values. It has
        // its own set of known names, and therefore needs its own check after the description has
        // run.
        JsonLoader record(reader_.object(*value, path), path, reader_, targets_);
        Fields fields(record);
        v.describe(fields);
        record.check_all_known();
    }

    // After the description has been walked: any key it did not name is a mistake.
    void check_all_known() const {
        for (const auto& [key, value] : values_.items()) {
            // known_ holds the names the description asked for, present in the file or not.
            // Calling this before the walk would report valid fields as unknown.
            if (known_.count(key)) continue;
            std::string list;
            for (const std::string& k : known_)
                list += (list.empty() ? "" : ", ") + k;
            reader_.fail(JsonReader::at(path_, key),
                         "unknown field '" + key + "'" +
                             (list.empty() ? "" : " (fields: " + list + ")"));
        }
    }

  private:
    // Reads through the given JsonReader member, then checks. Both int and float fit exactly in
    // the double that check_range takes, so the comparison sees the value as read.
    template <class T>
    T in_range(const json& value, std::string_view name, const Range& range,
               T (JsonReader::*read)(const json&, const std::string&) const) const {
        std::string path = JsonReader::at(path_, name);
        T number = (reader_.*read)(value, path);
        check_range(number, path, range);
        return number;
    }

    void check_range(double number, const std::string& path, const Range& range) const {
        if (!range.holds(number))
            reader_.fail(path,
                         "expected " + range.text() + ", found " + Range::number_text(number));
    }

    void check_coordinates(std::initializer_list<float> coordinates, const std::string& path,
                           const Range& range) const {
        // The index moves with the coordinate, so a bad y is reported at index 1 of the vector's
        // path.
        for (std::size_t i = 0; float coordinate : coordinates)
            check_range(coordinate, JsonReader::at(path, i++), range);
    }

    int named_value(const json& value, const std::string& path,
                    std::span<const NamedValue> names) const {
        // Listed up front because both failures below quote the choices, in the order the field
        // declares them.
        std::string list;
        for (const NamedValue& named : names)
            list += (list.empty() ? "" : ", ") + std::string(named.name);
        if (!value.is_string())
            reader_.fail(path,
                         "expected one of " + list + ", found " + JsonReader::describe(value));
        std::string text = value.get<std::string>();
        // The match is exact, including case, and the first entry of that name wins. Falling out
        // of the loop ends in fail, which does not return.
        for (const NamedValue& named : names) {
            if (named.name == text) return named.value;
        }
        reader_.fail(path, "unknown name '" + text + "' (one of " + list + ")");
    }

    // The object a reference names: "@path" in this file or "template:NAME".
    Object& referenced_object(const json& value, const std::string& path) const {
        std::string text = reader_.read_string(value, path);
        Object* target = nullptr;
        // The prefix picks the lookup and is cut off before it: "@Ship/Gun" asks for the object at
        // "Ship/Gun", and "template:enemy" drops nine characters and asks for "enemy". Anything
        // else is an error, and so is a lookup that finds nothing, so callers get a real object.
        if (text.starts_with("@")) {
            target = targets_.object_at(std::string_view(text).substr(1));
            if (!target) reader_.fail(path, "no object at '" + text + "' in this file");
        } else if (text.starts_with("template:")) {
            target = targets_.template_named(std::string_view(text).substr(9));
            if (!target) reader_.fail(path, "no template named '" + text.substr(9) + "'");
        } else {
            reader_.fail(path,
                         "a reference is \"@path\", \"template:NAME\" or null, not '" + text + "'");
        }
        return *target;
    }

    void read_argument(const json& value, const std::string& path, ArgumentKind kind,
                       const std::string& operation, OperationArgument& out) const {
        // Checks the JSON type before any conversion, so the error names the operation and what it
        // takes rather than only the bad value.
        auto expect = [&](bool ok) {
            if (!ok)
                reader_.fail(path, "'" + operation + "' takes " + describe(kind) + ", not " +
                                       JsonReader::describe(value));
        };
        switch (kind) {
        case ArgumentKind::number:
            // Any JSON number will do here, so 2 is accepted as well as 2.5. The integer case
            // below refuses 2.0, which JSON parsing stores as a float.
            expect(value.is_number());
            out.number = reader_.read_float(value, path);
            break;
        case ArgumentKind::integer:
            expect(value.is_number_integer());
            out.integer = reader_.read_int(value, path);
            break;
        case ArgumentKind::flag:
            expect(value.is_boolean());
            out.flag = value.get<bool>();
            break;
        case ArgumentKind::text:
            expect(value.is_string());
            out.text = value.get<std::string>();
            break;
        case ArgumentKind::object:
            expect(value.is_string() || value.is_null());
            // A null leaves the object as it was in the fresh OperationCall.
            if (!value.is_null()) out.object = Ref<Object>(referenced_object(value, path));
            break;
        case ArgumentKind::none:
            break;
        }
    }

    template <class T>
    void load(std::string_view name, T& value,
              T (JsonReader::*read)(const json&, const std::string&) const) {
        if (const json* found = find(name))
            value = (reader_.*read)(*found, JsonReader::at(path_, name));
    }

    // Finds the value for a field, or null if the file leaves it out. In an array the name is read
    // as a decimal index, so "2" gives the third element; a name that does not start with a
    // number, or an index past the end, gives null.
    const json* find(std::string_view name) {
        if (values_.is_array()) {
            std::size_t index = 0;
            auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
            return error == std::errc{} && index < values_.size() ? &values_[index] : nullptr;
        }
        // Recorded before the lookup, so optional fields missing from the file still count as
        // known and show up in the list an error offers.
        known_.emplace(name);
        auto found = values_.find(name);
        return found == values_.end() ? nullptr : &*found;
    }

    const json& values_;
    std::string path_;
    const JsonReader& reader_;
    const FieldTargets& targets_;
    // Filled by find for objects only. Being a sorted set, it lists the fields alphabetically in
    // messages.
    std::set<std::string> known_;
};

} // namespace

// Fields are assigned as the walk reaches them, and unknown keys are found only afterwards. A
// DataError can therefore leave the component partly written, and a caller must not go on using it
// as loaded.
void load_fields(Component& component, const json& fields, const std::string& path,
                 const JsonReader& reader, const FieldTargets& targets) {
    JsonLoader loader(reader.object(fields, path), path, reader, targets);
    Fields description(loader);
    component.describe(description);
    loader.check_all_known();
}

} // namespace engine
