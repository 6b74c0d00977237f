#include "engine/scene/OperationCall.hpp"

#include "engine/scene/Fields.hpp"

namespace engine {

void OperationCall::describe(Fields& f) {
    f("target", target)("operation", operation);
    f("number", argument.number)("integer", argument.integer)("flag", argument.flag);
    f("text", argument.text)("object", argument.object);
}

void OperationCall::invoke() const {
    Component* component = target.get();
    if (!component) return;
    Operations operations = Operations::of(*component);
    if (const Operations::Entry* entry = operations.find(operation)) entry->call(argument);
}

// Every visitor but the data loader and the dump sees a call as the record above.
void FieldVisitor::visit(std::string_view name, OperationCall& call) {
    RecordAdapter<OperationCall> record(call);
    visit(name, static_cast<RecordField&>(record));
}

} // namespace engine
