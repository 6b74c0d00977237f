#pragma once
// Fields: the one description of a component's data.
//
//   void Bullet::describe(Fields& f) {
//       f("speed", speed);
//       f("explosion", explosion);   // Ref<Object>
//       f("surfaces", surfaces);     // std::vector<Surface>, Surface has describe()
//   }
//
// A FieldVisitor walks the description: the data loader writes values in,
// cloning reads them from the original and writes them into the copy, dumps
// read them out. Supported: bool, int, float, std::string, Vec2/3/4, Quat,
// Color, enums, flags, Ref<T>, std::shared_ptr<Asset type>, std::vector of
// any of these, records (structs with their own describe(Fields&)) and the
// operation calls of widget events (OperationCall.hpp).
//
// Data files name enumerations and flags. An enumeration declares its names,
// in the order of its values (0, 1, ...), beside it, found by argument lookup:
//   enum class Axis { X, Y, Z };
//   constexpr std::array<std::string_view, 3> enum_names(Axis) { return {"x", "y", "z"}; }
// Flags kept in an int are described with their names and bits:
//   f.flags("constraints", constraints, constraint_names);   // span of NamedValue
//
// A float, int, Vec2 or Vec3 field may give the values it accepts (Range.hpp):
//   f("radius", radius, Range::size());

#include "engine/math/Color.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/math/Vec4.hpp"
#include "engine/scene/Asset.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Range.hpp"
#include "engine/scene/Ref.hpp"

#include <array>
#include <concepts>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class FieldVisitor;
class Fields;
struct OperationCall;

// A Ref<T> field seen without its T.
class RefField {
  public:
    virtual ~RefField() = default;
    virtual Object* object() const = 0;
    // Which component of object() it names; -1 for the object or its transform.
    virtual int component_index() const = 0;
    // Points it at the object's component with that index (-1: the object or its transform).
    virtual bool assign(Object* object, int component_index) = 0;
    // Points it at what a data file names by object: the object, its transform or
    // its first component of the field's type. False if the object has none.
    virtual bool assign_object(Object& object) = 0;
    virtual void clear() = 0;
};

// A std::shared_ptr<Asset type> field seen without its type.
class AssetField {
  public:
    virtual ~AssetField() = default;
    virtual const char* kind() const = 0;
    virtual std::shared_ptr<Asset> get() const = 0;
    // False if the asset is not of the field's type.
    virtual bool set(std::shared_ptr<Asset> asset) = 0;
};

class ListField {
  public:
    virtual ~ListField() = default;
    virtual std::size_t size() const = 0;
    virtual void resize(std::size_t size) = 0;
    // Visits element `index` as a field named by its index.
    virtual void visit(std::size_t index, FieldVisitor& visitor) = 0;
};

class RecordField {
  public:
    virtual ~RecordField() = default;
    virtual void describe(Fields& fields) = 0;
};

// One flag of a set, as data files name it.
struct NamedValue {
    std::string_view name;
    int value;
};

// An enumeration or a set of flags seen without its type.
class NamedField {
  public:
    virtual ~NamedField() = default;
    // Flags: any set of the names, their values or-ed. Else exactly one name.
    virtual bool is_flags() const = 0;
    virtual std::span<const NamedValue> names() const = 0;
    virtual int get() const = 0;
    virtual void set(int value) = 0;
};

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;
    virtual void visit(std::string_view name, bool& value) = 0;
    virtual void visit(std::string_view name, int& value) = 0;
    virtual void visit(std::string_view name, float& value) = 0;
    virtual void visit(std::string_view name, std::string& value) = 0;
    virtual void visit(std::string_view name, Vec2& value) = 0;
    virtual void visit(std::string_view name, Vec3& value) = 0;
    virtual void visit(std::string_view name, Vec4& value) = 0;
    virtual void visit(std::string_view name, Quat& value) = 0;
    virtual void visit(std::string_view name, Color& value) = 0;
    virtual void visit(std::string_view name, RefField& value) = 0;
    virtual void visit(std::string_view name, AssetField& value) = 0;
    virtual void visit(std::string_view name, ListField& value) = 0;
    virtual void visit(std::string_view name, RecordField& value) = 0;
    // Visitors that copy values need no ranges or names: they see the value.
    virtual void visit(std::string_view name, float& value, const Range&) { visit(name, value); }
    virtual void visit(std::string_view name, int& value, const Range&) { visit(name, value); }
    virtual void visit(std::string_view name, Vec2& value, const Range&) { visit(name, value); }
    virtual void visit(std::string_view name, Vec3& value, const Range&) { visit(name, value); }
    virtual void visit(std::string_view name, NamedField& value) {
        int number = value.get();
        visit(name, number);
        value.set(number);
    }
    // A call is checked against its target's operations when loaded; every
    // other visitor sees it as the record it describes (OperationCall.cpp).
    virtual void visit(std::string_view name, OperationCall& value);
};

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsAssetPtr : std::false_type {};
template <class T>
struct IsAssetPtr<std::shared_ptr<T>> : std::is_base_of<Asset, T> {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
concept Record = requires(T& value, Fields& fields) {
    value.describe(fields);
};
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { enum_names(e) } -> std::convertible_to<std::span<const std::string_view>>;
};
} // namespace detail

class Fields {
  public:
    explicit Fields(FieldVisitor& visitor) : visitor_(visitor) {}

    template <class T>
    Fields& operator()(std::string_view name, T& value);

    // A number, or each coordinate of a Vec2 or Vec3, that must lie in `range`.
    template <class T>
    requires std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec2> ||
        std::is_same_v<T, Vec3>
            Fields& operator()(std::string_view name, T& value, const Range& range) {
        visitor_.visit(name, value, range);
        return *this;
    }

    // A set of flags kept in an int, named in data files by `names`.
    Fields& flags(std::string_view name, int& bits, std::span<const NamedValue> names);

    FieldVisitor& visitor() { return visitor_; }

  private:
    FieldVisitor& visitor_;
};

template <class T>
class RefAdapter final : public RefField {
  public:
    explicit RefAdapter(Ref<T>& ref) : ref_(ref) {}
    Object* object() const override {
        T* target = ref_.get();
        if (!target) return nullptr;
        if constexpr (std::is_same_v<T, Object>) {
            return target;
        } else {
            return &target->object();
        }
    }
    int component_index() const override {
        if constexpr (std::is_same_v<T, Object> || std::is_same_v<T, Transform>) {
            return -1;
        } else {
            T* target = ref_.get();
            if (!target) return -1;
            const auto& components = target->object().components();
            for (std::size_t i = 0; i < components.size(); ++i) {
                if (components[i].get() == target) return static_cast<int>(i);
            }
            return -1;
        }
    }
    bool assign(Object* object, int component_index) override {
        if (!object) {
            ref_.reset();
            return true;
        }
        if constexpr (std::is_same_v<T, Object> || std::is_same_v<T, Transform>) {
            ref_ = Ref<T>(find_target<T>(*object));
            return true;
        } else {
            const auto& components = object->components();
            if (component_index < 0 || component_index >= static_cast<int>(components.size()))
                return false;
            T* target =
                dynamic_cast<T*>(components[static_cast<std::size_t>(component_index)].get());
            ref_ = Ref<T>(target);
            return target != nullptr;
        }
    }
    bool assign_object(Object& object) override {
        T* target = find_target<T>(object);
        ref_ = Ref<T>(target);
        return target != nullptr;
    }
    void clear() override { ref_.reset(); }

  private:
    Ref<T>& ref_;
};

template <class T>
class AssetAdapter final : public AssetField {
  public:
    explicit AssetAdapter(std::shared_ptr<T>& asset) : asset_(asset) {}
    const char* kind() const override { return T::kind; }
    std::shared_ptr<Asset> get() const override { return asset_; }
    bool set(std::shared_ptr<Asset> asset) override {
        if (!asset) {
            asset_.reset();
            return true;
        }
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) return false;
        asset_ = std::move(typed);
        return true;
    }

  private:
    std::shared_ptr<T>& asset_;
};

template <class E>
class ListAdapter final : public ListField {
  public:
    explicit ListAdapter(std::vector<E>& list) : list_(list) {}
    std::size_t size() const override { return list_.size(); }
    void resize(std::size_t size) override { list_.resize(size); }
    void visit(std::size_t index, FieldVisitor& visitor) override {
        Fields fields(visitor);
        std::string name = std::to_string(index);
        if constexpr (std::is_same_v<E, bool>) {
            // std::vector<bool> hands out proxies, not references.
            bool value = list_[index];
            fields(name, value);
            list_[index] = value;
        } else {
            fields(name, list_[index]);
        }
    }

  private:
    std::vector<E>& list_;
};

template <class R>
class RecordAdapter final : public RecordField {
  public:
    explicit RecordAdapter(R& record) : record_(record) {}
    void describe(Fields& fields) override { record_.describe(fields); }

  private:
    R& record_;
};

// An enumeration's names with their values, made once per type.
template <class E>
std::span<const NamedValue> named_values_of() {
    static const auto values = [] {
        constexpr auto names = enum_names(E{});
        std::array<NamedValue, names.size()> out{};
        for (std::size_t i = 0; i < names.size(); ++i)
            out[i] = {names[i], static_cast<int>(i)};
        return out;
    }();
    return values;
}

template <class E>
class EnumAdapter final : public NamedField {
  public:
    explicit EnumAdapter(E& value) : value_(value) {}
    bool is_flags() const override { return false; }
    std::span<const NamedValue> names() const override { return named_values_of<E>(); }
    int get() const override { return static_cast<int>(value_); }
    void set(int value) override { value_ = static_cast<E>(value); }

  private:
    E& value_;
};

class FlagsAdapter final : public NamedField {
  public:
    FlagsAdapter(int& bits, std::span<const NamedValue> names) : bits_(bits), names_(names) {}
    bool is_flags() const override { return true; }
    std::span<const NamedValue> names() const override { return names_; }
    int get() const override { return bits_; }
    void set(int value) override { bits_ = value; }

  private:
    int& bits_;
    std::span<const NamedValue> names_;
};

inline Fields& Fields::flags(std::string_view name, int& bits, std::span<const NamedValue> names) {
    FlagsAdapter adapter(bits, names);
    visitor_.visit(name, static_cast<NamedField&>(adapter));
    return *this;
}

template <class T>
Fields& Fields::operator()(std::string_view name, T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> ||
                  std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> || std::is_same_v<T, Quat> ||
                  std::is_same_v<T, Color>) {
        visitor_.visit(name, value);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(detail::NamedEnum<T>, "an enumeration field needs enum_names() beside it");
        EnumAdapter adapter(value);
        visitor_.visit(name, static_cast<NamedField&>(adapter));
    } else if constexpr (std::is_same_v<T, OperationCall>) {
        visitor_.visit(name, value);
    } else if constexpr (detail::IsRef<T>::value) {
        RefAdapter adapter(value);
        visitor_.visit(name, static_cast<RefField&>(adapter));
    } else if constexpr (detail::IsAssetPtr<T>::value) {
        AssetAdapter adapter(value);
        visitor_.visit(name, static_cast<AssetField&>(adapter));
    } else if constexpr (detail::IsVector<T>::value) {
        ListAdapter adapter(value);
        visitor_.visit(name, static_cast<ListField&>(adapter));
    } else if constexpr (detail::Record<T>) {
        RecordAdapter adapter(value);
        visitor_.visit(name, static_cast<RecordField&>(adapter));
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be described");
    }
    return *this;
}

} // namespace engine
