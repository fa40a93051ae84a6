#include "base/File.h"
#include "base/Paths.h"
#include "base/fuzz/PropertyListFuzzer.h"

#include <gmock/gmock.h>

/// An input that the fuzzer has found stays in the folder of seeds.
TEST(PropertyListFuzzer, SurvivesItsSeeds)
{
    const std::vector<std::string> names = Base::ListFolder(SEED_FOLDER);
    ASSERT_FALSE(names.empty());

    for (const std::string& name : names) {
        const std::string seed = Base::ReadFile(Base::JoinPath(SEED_FOLDER, name)).value();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
    }
}
