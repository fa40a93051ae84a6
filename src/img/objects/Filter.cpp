#include "img/objects/Filter.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

void Filter::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"NemoFilter", NemoFilter, "", "string", "", usageInternal | usageNoSerialize},
        {"NemoParameters", NemoParameters, "", "string", "", usageInternal | usageNoSerialize},
        {"TextureStage", TextureStage, "0", "enumstring,Fill=0,Shape=1,Secondary=2,Post=3", "", usageConstant},
    });
    type.AllowParentConnection({"Transform", ctObjectToFilter});
    type.AllowParentConnection({"Material", ctMaterialToFilter});
    type.AllowParentConnection({"Scene", ctSceneToFilter});
}

} // namespace IMGObjectsStandard
