#include "img/engine/ParameterTypeList.h"

#include "base/Assert.h"

#include <utility>

namespace IMGEngine {

ParameterTypeList::ParameterTypeList() = default;

ParameterTypeList::ParameterTypeList(ParameterTypeTable table)
{
    for (const ParameterType& type : table)
        Add(type);
}

ParameterTypeList::~ParameterTypeList() = default;

long ParameterTypeList::Add(const ParameterType& type)
{
    const long position = GetCount();
    _types.push_back(std::make_unique<ParameterType>(type));
    if (type._index)
        type._index->_position = position;
    return position;
}

ParameterType& ParameterTypeList::operator[](long index)
{
    return const_cast<ParameterType&>(std::as_const(*this)[index]);
}

const ParameterType& ParameterTypeList::operator[](long index) const
{
    KIV_ASSERT(index >= 0 && index < GetCount());
    return *_types[static_cast<size_t>(index)];
}

} // namespace IMGEngine
