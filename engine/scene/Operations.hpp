#pragma once
// Operations: what a component offers to be called from data (a widget's
// click, press, release or value change, OperationCall.hpp), declared once
// beside its fields:
//
//   void Mission::operations(Operations& o) {
//       o("Restart", &Mission::Restart);       // no argument
//       o("PlayPause", &Mission::PlayPause);   // void PlayPause(bool)
//       o("Music", &Mission::Music);           // void Music(Object* marker)
//   }
//
// An operation takes nothing or one fixed argument: a number (float), a whole
// number (int), a flag (bool), a text (const std::string&) or an object
// (Object*, null once the object is gone).

#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

enum class ArgumentKind { none, number, integer, flag, text, object };

// "no argument", "a number", ... for messages.
const char* describe(ArgumentKind kind);

// The fixed argument of a call; the member of the operation's kind holds it.
struct OperationArgument {
    float number = 0;
    int integer = 0;
    bool flag = false;
    std::string text;
    Ref<Object> object;
};

class Operations {
  public:
    struct Entry {
        std::string name;
        ArgumentKind argument = ArgumentKind::none;
        std::function<void(const OperationArgument&)> call;
    };

    // Collects the operations `owner` declares in its operations().
    static Operations of(Component& owner);

    template <class T>
    Operations& operator()(std::string_view name, void (T::*method)()) {
        return add<T>(name, ArgumentKind::none,
                      [method](T& t, const OperationArgument&) { (t.*method)(); });
    }
    template <class T>
    Operations& operator()(std::string_view name, void (T::*method)(float)) {
        return add<T>(name, ArgumentKind::number,
                      [method](T& t, const OperationArgument& a) { (t.*method)(a.number); });
    }
    template <class T>
    Operations& operator()(std::string_view name, void (T::*method)(int)) {
        return add<T>(name, ArgumentKind::integer,
                      [method](T& t, const OperationArgument& a) { (t.*method)(a.integer); });
    }
    template <class T>
    Operations& operator()(std::string_view name, void (T::*method)(bool)) {
        return add<T>(name, ArgumentKind::flag,
                      [method](T& t, const OperationArgument& a) { (t.*method)(a.flag); });
    }
    template <class T>
    Operations& operator()(std::string_view name, void (T::*method)(const std::string&)) {
        return add<T>(name, ArgumentKind::text,
                      [method](T& t, const OperationArgument& a) { (t.*method)(a.text); });
    }
    template <class T>
    Operations& operator()(std::string_view name, void (T::*method)(Object*)) {
        return add<T>(name, ArgumentKind::object,
                      [method](T& t, const OperationArgument& a) { (t.*method)(a.object.get()); });
    }

    const std::vector<Entry>& entries() const { return entries_; }
    // The operation of that name, or null.
    const Entry* find(std::string_view name) const;
    // "A, B, C", for messages.
    std::string names() const;

  private:
    explicit Operations(Component& owner) : owner_(owner) {}

    template <class T, class Call>
    Operations& add(std::string_view name, ArgumentKind argument, Call call) {
        static_assert(std::is_base_of_v<Component, T>, "operations belong to components");
        // Declared by T's own operations(), so the owner is a T.
        T& target = static_cast<T&>(owner_);
        entries_.push_back({std::string(name), argument,
                            [&target, call](const OperationArgument& a) { call(target, a); }});
        return *this;
    }

    Component& owner_;
    std::vector<Entry> entries_;
};

} // namespace engine
