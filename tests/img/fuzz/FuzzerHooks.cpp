// What libFuzzer calls besides the target itself.

#include "base/Container.h"
#include "img/engine/Archive.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

using namespace IMGEngine;

constexpr const char* kAwkwardValues[] = {"",   "0",  "1",          "2",           "3",     "4",      "5",   "20",
                                          "-1", "-7", "2147483647", "-2147483648", "1e300", "1e-300", "nan", "inf"};

void Collect(ArchiveItem& item, std::vector<ArchiveItem*>& items)
{
    items.push_back(&item);
    for (ArchiveItem& child : item.Children())
        Collect(child, items);
}

/// Changes of bytes mostly break the XML. These keep it whole, and so reach the code behind the parser.
class Grafter {
public:
    explicit Grafter(unsigned seed)
        : _random(seed)
    {
    }

    void Graft(ArchiveItem& targetRoot, ArchiveItem& donorRoot)
    {
        ArchiveItem& target = PickItem(targetRoot);
        ArchiveItem& donor = PickItem(donorRoot);
        const Value value = Below(2) ? PickValue(donor) : kAwkwardValues[Below(std::size(kAwkwardValues))];

        if (Below(3) == 0 && donor.GetChildCount() > 0)
            AddToNamesake(targetRoot, donor);
        else if (Below(4) > 0 && target.GetAttributeCount() > 0)
            target.AddAttribute(target.GetAttributeName(Below(target.GetAttributeCount())), value);
        else
            target.SetValue(value);
    }

private:
    long Below(size_t limit) { return static_cast<long>(_random() % limit); }

    ArchiveItem& PickItem(ArchiveItem& root)
    {
        std::vector<ArchiveItem*> items;
        Collect(root, items);
        return *items[Below(items.size())];
    }

    Value PickValue(const ArchiveItem& item)
    {
        const long index = Below(item.GetAttributeCount() + 1);
        return index < item.GetAttributeCount() ? item.GetAttributeValue(index) : item.GetLiteralValue();
    }

    /// Copies a child of the donor to where such children belong.
    void AddToNamesake(ArchiveItem& root, const ArchiveItem& donor)
    {
        std::vector<ArchiveItem*> items;
        Collect(root, items);
        std::erase_if(items, [&](const ArchiveItem* item) { return item->GetName() != donor.GetName(); });
        if (!items.empty())
            items[Below(items.size())]->AddChild(donor.GetChild(Below(donor.GetChildCount())));
    }

    std::minstd_rand _random;
};

} // namespace

/// The container lies in the build folder, beside the bundle that the build made.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::string bundle = Base::Container::InstalledBundle();
    const std::string home = std::filesystem::path(bundle).parent_path().parent_path() / "fuzz-home";
    if (std::string error; !Base::Container::Open(home, bundle, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(EXIT_FAILURE);
    }
    return 0;
}

extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t* first, size_t firstSize, const uint8_t* second,
                                            size_t secondSize, uint8_t* out, size_t capacity, unsigned seed)
{
    Archive target("", "", "", adRead);
    Archive donor = target;
    if (!target.ReadArchiveFromString(std::string(first, first + firstSize))
        || !donor.ReadArchiveFromString(std::string(second, second + secondSize)))
        return 0;

    Grafter(seed).Graft(target.GetRootItem(), donor.GetRootItem());
    const std::string text = target.WriteArchiveToString();
    return text.size() <= capacity ? text.copy(reinterpret_cast<char*>(out), capacity) : 0;
}
