#pragma once

#include "img/engine/StageTypes.h"
#include "img/engine/TestGraph.h"
#include "img/providers/ImageChecker.h"
#include "img/providers/ImageExplicit.h"
#include "img/providers/ImageGlyphCache2.h"
#include "img/providers/ImageGradient.h"
#include "img/providers/ImageImplicit.h"
#include "img/providers/ImageTextLayer.h"
#include "support/Pictures.h"

#include <gmock/gmock.h>

namespace IMGObjectsStandard {

/// A graph that knows the image providers, and a way to look at their pictures.
class ProviderTest : public testing::Test {
protected:
    using Values = std::initializer_list<std::pair<const char*, IMGEngine::Value>>;

    template <class Provider>
    std::shared_ptr<Provider> Make(long width, long height, Values values = {})
    {
        const auto provider = std::static_pointer_cast<Provider>(graph->CreateObject(Provider::ClassName));
        provider->Parms()["Width"].SetValue(width);
        provider->Parms()["Height"].SetValue(height);
        provider->Initialize(false);
        for (const auto& [name, value] : values)
            provider->Parms()[name].SetValue(value);
        return provider;
    }

    /// Also checks that the padding of the rows stays as it was.
    static Support::Picture Fill(IMGEngine::ImageProvider& provider)
    {
        constexpr unsigned char kUntouched = 0xA5;
        const long width = provider.Parms()["Width"].GetValue().AsLong();
        const long height = provider.Parms()["Height"].GetValue().AsLong();
        const long pitch = 4 * width + 8;
        std::vector<unsigned char> memory(pitch * height, kUntouched);
        EXPECT_TRUE(provider.FillBuffer(memory.data(), 4, pitch));
        for (long row = 0; row < height; ++row)
            EXPECT_THAT(std::span(memory).subspan(row * pitch + 4 * width, 8), testing::Each(kUntouched));
        return Support::Picture::FromBGRA(memory.data(), width, height, pitch);
    }

    IMGEngine::TestGraph graph{{
        IMGEngine::StageTypes::Scene::MyType::ConstructType,
        ImageChecker::MyType::ConstructType,
        ImageExplicit::MyType::ConstructType,
        ImageImplicit::MyType::ConstructType,
        ImageGlyphCache2::MyType::ConstructType,
        ImageGradient::MyType::ConstructType,
        ImageTextLayer::MyType::ConstructType,
    }};
};

} // namespace IMGObjectsStandard
