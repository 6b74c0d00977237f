/*
 * Copies a component's described fields into a list of plain values and writes such a list into a
 * component. Both directions run the component's own describe: Reader appends a value for each
 * field visited, and Writer hands the values back one by one. Field names are ignored, so values
 * and fields are matched by position, and describe has to visit the same fields in the same order
 * both times. Lists and records become nested value lists, handled by a Reader or Writer of their
 * own.
 */
#include "engine/scene/detail/FieldSnapshot.hpp"

namespace engine {

namespace {

class Reader final : public FieldVisitor {
  public:
    explicit Reader(FieldValues& out) : out_(out) {}
    using FieldVisitor::visit;

    void visit(std::string_view, bool& v) override { put(v); }
    void visit(std::string_view, int& v) override { put(v); }
    void visit(std::string_view, float& v) override { put(v); }
    void visit(std::string_view, std::string& v) override { put(v); }
    void visit(std::string_view, Vec2& v) override { put(v); }
    void visit(std::string_view, Vec3& v) override { put(v); }
    void visit(std::string_view, Vec4& v) override { put(v); }
    void visit(std::string_view, Quat& v) override { put(v); }
    void visit(std::string_view, Color& v) override { put(v); }
    void visit(std::string_view, RefField& v) override {
        // Kept as object and index rather than as a component, so that the same index can be
        // applied to the object's copy. The object pointer does not own, so the values should be
        // written while the object still exists.
        put(RefValue{v.object(), v.component_index()});
    }
    void visit(std::string_view, AssetField& v) override { put(v.get()); }
    void visit(std::string_view, ListField& v) override {
        FieldValues elements;
        Reader reader(elements);
        for (std::size_t i = 0; i < v.size(); ++i)
            v.visit(i, reader);
        // The whole list fills one place in the outer values, whatever its length, so the fields
        // after it keep their positions.
        put(std::move(elements));
    }
    void visit(std::string_view, RecordField& v) override {
        FieldValues fields;
        Reader reader(fields);
        Fields f(reader);
        v.describe(f);
        put(std::move(fields));
    }

  private:
    template <class T>
    void put(T value) {
        out_.push_back(FieldValue{std::move(value)});
    }
    FieldValues& out_;
};

// Walks the same description in the same order, taking the values one by one.
class Writer final : public FieldVisitor {
  public:
    // Keeps references to both arguments, which must outlive the writer.
    Writer(const FieldValues& in, const ObjectRemap& remap) : in_(in), remap_(remap) {}
    using FieldVisitor::visit;

    void visit(std::string_view, bool& v) override { take(v); }
    void visit(std::string_view, int& v) override { take(v); }
    void visit(std::string_view, float& v) override { take(v); }
    void visit(std::string_view, std::string& v) override { take(v); }
    void visit(std::string_view, Vec2& v) override { take(v); }
    void visit(std::string_view, Vec3& v) override { take(v); }
    void visit(std::string_view, Vec4& v) override { take(v); }
    void visit(std::string_view, Quat& v) override { take(v); }
    void visit(std::string_view, Color& v) override { take(v); }
    void visit(std::string_view, RefField& v) override {
        RefValue ref;
        if (!take(ref)) return;
        // An empty reference stays empty without asking remap. For others, remap decides which
        // object is meant, and the component index carries over unchanged.
        v.assign(ref.object ? remap_(ref.object) : nullptr, ref.component_index);
    }
    void visit(std::string_view, AssetField& v) override {
        std::shared_ptr<Asset> asset;
        if (take(asset)) v.set(std::move(asset));
    }
    void visit(std::string_view, ListField& v) override {
        FieldValues elements;
        if (!take(elements)) return;
        // Resized first, so elements the target already had beyond the stored count are dropped;
        // an empty stored list empties it.
        v.resize(elements.size());
        Writer writer(elements, remap_);
        for (std::size_t i = 0; i < elements.size(); ++i)
            v.visit(i, writer);
    }
    void visit(std::string_view, RecordField& v) override {
        FieldValues fields;
        if (!take(fields)) return;
        Writer writer(fields, remap_);
        Fields f(writer);
        v.describe(f);
    }

  private:
    template <class T>
    bool take(T& out) {
        // When the values run out, the remaining fields keep what they had.
        if (next_ >= in_.size()) return false;
        // The position advances even if the type does not match, so one misfit leaves its own
        // field alone and does not shift the rest: an int and a float written to a bool and a
        // float still set the float.
        const auto* value = std::get_if<T>(&in_[next_++].value);
        if (value) out = *value;
        return value != nullptr;
    }
    const FieldValues& in_;
    const ObjectRemap& remap_;
    std::size_t next_ = 0;
};

} // namespace

FieldValues read_fields(Component& component) {
    FieldValues values;
    Reader reader(values);
    Fields fields(reader);
    component.describe(fields);
    return values;
}

void write_fields(Component& component, const FieldValues& values, const ObjectRemap& remap) {
    Writer writer(values, remap);
    Fields fields(writer);
    component.describe(fields);
}

} // namespace engine
