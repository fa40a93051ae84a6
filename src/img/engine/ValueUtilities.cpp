#include "img/engine/ValueUtilities.h"

#include "base/Assert.h"
#include "base/Text.h"
#include "img/engine/Enums.h"

#include <algorithm>
#include <span>

namespace IMGEngine::ValueUtilities {
namespace {

struct Enumerator {
    long value;
    std::string_view name;
};

/// Where a text holds two names, the earlier enumerator wins.
struct Enumeration {
    std::string_view name;
    std::span<const Enumerator> enumerators;
};

// usageConstantAtDefault has no stored name.
constexpr Enumerator kUsageNames[] = {
    {usageNormal, "usageNormal"},
    {usageReadOnly, "usageReadOnly"},
    {usageInternal, "usageInternal"},
    {usageNoSerialize, "usageNoSerialize"},
    {usageNoStateSerialize, "usageNoStateSerialize"},
    {usageNoFlags, "usageNoFlags"},
    {usageGrouped, "usageGrouped"},
    {usageDynamic, "usageDynamic"},
    {usageConstant, "usageConstant"},
    {usageNoModify, "usageNoModify"},
    {usageKeyGroup, "usageKeyGroup"},
    {usageNemoDeprecated, "usageNemoDeprecated"},
    {usageNemoOnly, "usageNemoOnly"},
    {usageConstantNeedRebuild, "usageConstantNeedRebuild"},
    {usageNoDuplicate, "usageNoDuplicate"},
    {usageNotifyOwner, "usageNotifyOwner"},
};

constexpr Enumerator kAttributeNames[] = {
    {NoRenderResources, "NoRenderResources"},
    {DoNotShowType, "DoNotShowType"},
    {BaseClass, "BaseClass"},
    {SingleInstanceOnly, "SingleInstanceOnly"},
    {VideoRenderEngine, "VideoRenderEngine"},
    {ObserveSelf, "ObserveSelf"},
    {NoSerialize, "NoSerialize"},
    {NoSerializeState, "NoSerializeState"},
    {NemoDeprecated, "NemoDeprecated"},
    {NemoOnly, "NemoOnly"},
};

constexpr Enumerator kConnectionTypeNames[] = {
    {ctRenderToScene, "ctRenderToScene"},
    {ctSceneToImage, "ctSceneToImage"},
    {ctSceneToTemplate, "ctSceneToTemplate"},
    {ctSceneToCamera, "ctSceneToCamera"},
    {ctSceneToLight, "ctSceneToLight"},
    {ctSceneToRoot, "ctSceneToRoot"},
    {ctParentToChild, "ctParentToChild"},
    {ctObjectToBehavior, "ctObjectToBehavior"},
    {ctObjectToMaterial, "ctObjectToMaterial"},
    {ctMaterialToShader, "ctMaterialToShader"},
    {ctSceneToLook, "ctSceneToLook"},
    {ctLookToDetail, "ctLookToDetail"},
    {ctSceneToFont, "ctSceneToFont"},
    {ctSceneToTitleMotion, "ctSceneToTitleMotion"},
    {ctSceneToOverlay, "ctSceneToOverlay"},
    {ctObjectToFilter, "ctObjectToFilter"},
    {ctMaterialToFilter, "ctMaterialToFilter"},
    {ctSceneToFilter, "ctSceneToFilter"},
    {ctObjectToLight, "ctObjectToLight"},
    {ctSceneToReference, "ctSceneToReference"},
    {ctMAX, "ctMAX"},
};

constexpr Enumerator kValueTypeNames[] = {
    {vtUndefined, "vtUndefined"}, {vtBool, "vtBool"},     {vtLong, "vtLong"}, {vtInt64, "vtInt64"},
    {vtDouble, "vtDouble"},       {vtString, "vtString"}, {vtData, "vtData"},
};

constexpr Enumerator kCurveKeyControlNames[] = {
    {ckcInX, "ckcInX"},
    {ckcInY, "ckcInY"},
    {ckcOutX, "ckcOutX"},
    {ckcOutY, "ckcOutY"},
};

constexpr Enumerator kCurveKeyTypeNames[] = {
    {cktLinear, "cktLinear"},
    {cktBezier, "cktBezier"},
    {cktJump, "cktJump"},
};

constexpr Enumerator kTimeCurveBehaviorNames[] = {
    {tcbDefault, "tcbDefault"}, {tcbConstant, "tcbConstant"}, {tcbLinear, "tcbLinear"},
    {tcbRepeat, "tcbRepeat"},   {tcbPingPong, "tcbPingPong"}, {tcbProgressive, "tcbProgressive"},
};

constexpr Enumerator kTimeModeNames[] = {
    {tmNoChange, "tmNoChange"},
    {tmStretch, "tmStretch"},
    {tmTrimTail, "tmTrimTail"},
    {tmTrimFront, "tmTrimFront"},
};

constexpr Enumerator kBoundsTypeNames[] = {
    {btWorld, "btWorld"},
    {btScreen, "btScreen"},
};

constexpr Enumerator kBoundsValueNames[] = {
    {bvLeftX, "bvLeftX"},     {bvBottomY, "bvBottomY"}, {bvNearZ, "bvNearZ"},         {bvCenterX, "bvCenterX"},
    {bvCenterY, "bvCenterY"}, {bvCenterZ, "bvCenterZ"}, {bvBaselineY, "bvBaselineY"}, {bvRightX, "bvRightX"},
    {bvTopY, "bvTopY"},       {bvFarZ, "bvFarZ"},
};

constexpr Enumerator kFeedbackResultNames[] = {
    {frNone, "frNone"},     {frObject, "frObject"}, {frMultiple, "frMultiple"},
    {frHandle, "frHandle"}, {frInput, "frInput"},
};

constexpr Enumeration kEnumerations[] = {
    {"Usage", kUsageNames},
    {"Attributes", kAttributeNames},
    {"ConnectionType", kConnectionTypeNames},
    {"ValueType", kValueTypeNames},
    {"CurveKeyControl", kCurveKeyControlNames},
    {"CurveKeyType", kCurveKeyTypeNames},
    {"TimeCurveBehavior", kTimeCurveBehaviorNames},
    {"TimeMode", kTimeModeNames},
    {"BoundsType", kBoundsTypeNames},
    {"BoundsValue", kBoundsValueNames},
    {"FeedbackResult", kFeedbackResultNames},
};

std::span<const Enumerator> EnumeratorsOf(std::string_view enumeration)
{
    const auto* found = std::ranges::find(kEnumerations, enumeration, &Enumeration::name);
    return found == std::end(kEnumerations) ? std::span<const Enumerator>() : found->enumerators;
}

uint32_t ToByte(double component)
{
    return component > 0 ? static_cast<uint32_t>(std::min(component, 1.0) * 255) : 0;
}

} // namespace

std::string BitsToString(uint64_t bits, std::string_view enumeration)
{
    std::string names;
    for (const auto& [bit, name] : EnumeratorsOf(enumeration)) {
        if (bits & static_cast<uint64_t>(bit))
            names.append(names.empty() ? "" : "|").append(name);
    }
    return names;
}

uint64_t StringToBits(std::string_view text, std::string_view enumeration)
{
    uint64_t bits = 0;
    for (const auto& [bit, name] : EnumeratorsOf(enumeration)) {
        if (text.find(name) != text.npos)
            bits |= static_cast<uint64_t>(bit);
    }
    return bits;
}

std::string EnumToString(long value, std::string_view enumeration)
{
    const auto enumerators = EnumeratorsOf(enumeration);
    const auto found = std::ranges::find(enumerators, value, &Enumerator::value);
    KIV_ASSERT(found != enumerators.end());
    return std::string(found->name);
}

std::optional<long> FindEnum(std::string_view text, std::string_view enumeration)
{
    for (const auto& [value, name] : EnumeratorsOf(enumeration)) {
        if (text.find(name) != text.npos)
            return value;
    }
    return std::nullopt;
}

long StringToEnum(std::string_view text, std::string_view enumeration)
{
    return FindEnum(text, enumeration).value_or(0);
}

long ParmStringToEnum(std::string_view value, std::string_view range)
{
    // The range opens with a word for its kind.
    range.remove_prefix(std::min(range.find(','), range.size()));

    long position = 0;
    for (const std::string& entry : SplitList(range, ",")) {
        const size_t labelEnd = std::min(entry.find('='), entry.size());
        const auto values = SplitList(std::string_view(entry).substr(labelEnd), "=");
        if (labelEnd < entry.size() && value == (values.empty() ? "" : values.front()))
            return position;
        ++position;
    }
    return 0;
}

Value ReadStoredValue(Value stored, ValueType type)
{
    if (type == vtInt64)
        return Value::FromInt64(Base::LeadingInteger(stored.AsString()));
    if (type == vtData && stored.GetValueType() != vtData)
        return {"", 0};
    stored.ChangeValueType(type);
    return stored;
}

uint32_t ConvertColorsTo0xAARRGGBB(double red, double green, double blue, double alpha)
{
    return ToByte(alpha) << 24 | ToByte(red) << 16 | ToByte(green) << 8 | ToByte(blue);
}

std::vector<std::string> SplitList(std::string_view list, std::string_view separators)
{
    std::vector<std::string> pieces;
    size_t end = 0;
    for (size_t start; (start = list.find_first_not_of(separators, end)) != list.npos;) {
        end = list.find_first_of(separators, start);
        pieces.emplace_back(list.substr(start, end - start));
    }
    return pieces;
}

} // namespace IMGEngine::ValueUtilities
