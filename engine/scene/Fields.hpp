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
// Color, enums (as int), Ref<T>, std::shared_ptr<Asset type>, std::vector of
// any of these, and records (structs with their own describe(Fields&)).

#include "engine/math/Color.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/math/Vec4.hpp"
#include "engine/scene/Asset.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Ref.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class FieldVisitor;
class Fields;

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
} // namespace detail

class Fields {
  public:
    explicit Fields(FieldVisitor& visitor) : visitor_(visitor) {}

    template <class T>
    Fields& operator()(std::string_view name, T& value);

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

template <class T>
Fields& Fields::operator()(std::string_view name, T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> ||
                  std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> || std::is_same_v<T, Quat> ||
                  std::is_same_v<T, Color>) {
        visitor_.visit(name, value);
    } else if constexpr (std::is_enum_v<T>) {
        int number = static_cast<int>(value);
        visitor_.visit(name, number);
        value = static_cast<T>(number);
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
