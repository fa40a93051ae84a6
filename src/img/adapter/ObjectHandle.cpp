#include "img/adapter/ObjectHandle.h"

#include "img/engine/GraphFactory.h"

using namespace IMGEngine;

namespace IMGAdapter {

void EditParameter(Object& object, const std::string& parmName, const Value& value)
{
    GraphFactory& factory = *object.GetGraphFactory();
    factory.GetTransactionManager()->RecordSetValue(object.GetThisPtr(), TransactionManager::kNoDivision, 0, parmName,
                                                    value);
    object.Parms()[parmName].SetValue(value);
    factory.SetNeedCalculateBounds();
}

} // namespace IMGAdapter
