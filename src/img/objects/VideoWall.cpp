#include "img/objects/VideoWall.h"

#include "img/objects/Material.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

enum Division : long { rowDivision, columnDivision, cellDivision };

constexpr SegmentObject::ImageRect kNoImage{0, 0, 0, 0};

/// Far beyond what an editor offers. It keeps a document from asking for more cells than fit into memory.
constexpr long kMostCellsPerSide = 100;

} // namespace

void VideoWall::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"Rows", Rows, 4, "slider,1,20,1", "VideoWall", usageConstant},
        {"Columns", Columns, 4, "slider,1,20,1", "VideoWall", usageConstant},
        {"CellParent", CellParent, "cpRows", "enumstring,Rows=cpRows,Columns=cpColumns", "VideoWall", usageConstant},
        {"Replicate", Replicate, false, "checkbox", "VideoWall", usageConstant},
    });
}

VideoWall::VideoWall(long objectID, const ObjectTypePtr& type)
    : SegmentObject(objectID, type)
{
    Parms()[Divisions].SetValue("Rows,Columns,Cells");
    for (const char* division : {"Rows", "Columns", "Cells"})
        AddDivision(division);
}

bool VideoWall::Initialize(bool create)
{
    if (create) {
        Material::CreateDependentOf(*this)->AddObserver(GetThisPtr());
        SetHasDependents(true);
        Prepare();
    }
    return Object::Initialize(create);
}

bool VideoWall::Prepare()
{
    Object::Prepare();
    if (!_built)
        BuildGrid();
    _built = true;
    return true;
}

bool VideoWall::PostSerializeRead()
{
    SetHasDependents(true);
    Prepare();
    return true;
}

void VideoWall::BuildGrid()
{
    const long rowCount = std::min(Parms()[Rows].GetCalcValue().AsLong(), kMostCellsPerSide);
    const long columnCount = std::min(Parms()[Columns].GetCalcValue().AsLong(), kMostCellsPerSide);
    const bool byRows = Parms()[CellParent].GetCalcValue().Contains("cpRows");
    const bool replicate = Parms()[Replicate].GetCalcValue().AsBool();
    Parms()[Divisions].SetValue(byRows ? "Rows,Cells" : "Columns,Cells");

    const ObjectPtr material = FindChild(ctObjectToMaterial);
    const long materialID = material ? material->GetObjectID() : 0;

    // The wall runs from -0.5 to 0.5 both ways, its image from 0 to 1. Rows count from the top.
    std::vector<SegmentPtr> columns;
    for (long row = 0; row < rowCount; ++row) {
        const double height = 1.0 / static_cast<double>(rowCount);
        const double bottom = 1.0 - static_cast<double>(row + 1) * height;
        const double y = bottom + height / 2 - 0.5;
        const SegmentPtr rowSegment = AddStrip(rowDivision, {0, y, 1, height});

        for (long column = 0; column < columnCount; ++column) {
            const double width = 1.0 / static_cast<double>(columnCount);
            const double left = static_cast<double>(column) * width;
            const double x = left + width / 2 - 0.5;
            if (row == 0)
                columns.push_back(AddStrip(columnDivision, {x, 0, width, 1}));

            const ImageRect fill = replicate ? kWholeImage : ImageRect{left, bottom, width, height};
            const SegmentPtr& parent = byRows ? rowSegment : columns[static_cast<size_t>(column)];
            parent->AddChild(CreateSegment(cellDivision, false, {x, y, width, height}, materialID, fill));
        }
    }
    SetDivisionListsInvalid(true);
}

SegmentPtr VideoWall::AddStrip(long division, const Box& box)
{
    const SegmentPtr strip = CreateSegment(division, true, box, 0, kNoImage);
    AddRootSegment(strip);
    return strip;
}

} // namespace IMGObjectsStandard
