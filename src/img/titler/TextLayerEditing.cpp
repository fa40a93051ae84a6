#include "img/titler/TextLayer.h"

#include "base/Text.h"
#include "img/engine/ArchiveItem.h"
#include "img/engine/GraphFactory.h"
#include "img/providers/ImageGlyphCache2.h"
#include "img/text/TextLayerImpl2.h"
#include "img/titler/Detail.h"
#include "img/titler/Look.h"
#include "img/titler/ObserverGuard.h"

#include <algorithm>

using namespace IMGEngine;

namespace IMGObjectsStandard {
namespace {

using Layout = TextLayerImpl2;
using Letters = std::vector<TextLetter2>;

// The undo records of an edit.
constexpr char kBeforeRecord[] = "BeforeTextLayer";
constexpr char kAfterRecord[] = "AfterTextLayer";
constexpr char kCursorAttribute[] = "CurrentCursor";
constexpr char kSelectStartAttribute[] = "CurrentStart";
constexpr char kSelectCountAttribute[] = "CurrentCount";

bool IsBlank(wchar_t code)
{
    return std::wstring_view(L" \t\n\v\f\r").find(code) != std::wstring_view::npos;
}

/// The letter whose font and look the next one takes: the first selected, or else the one before the cursor.
/// At the start of a word it is the word's own.
std::optional<TextLetter2> LetterInCharge(const Layout& layout)
{
    const bool hasSelection = layout.GetSelectCount() != 0;
    const long position = hasSelection ? layout.GetSelectStart() : std::max(layout.GetCursor() - 1, 0L);
    if (position < 0 || position >= layout.GetLetterCount())
        return std::nullopt;

    const TextLetter2 letter = layout.GetLetter(position);
    const TextLetter2 next = layout.GetLetter(position + 1);
    const bool startsWord = !hasSelection && IsBlank(letter.code) && !IsBlank(next.code) && next.code != 0;
    return startsWord ? next : letter;
}

/// Arrow keys go by the screen, and the layout by the order of the text.
std::string MovementInFlow(std::string movement, const Value& flow)
{
    const auto exchange = [&](const char* one, const char* other) {
        if (movement == one || movement == other)
            movement = movement == one ? other : one;
    };
    if (flow == Layout::tfRightLeftTopBottom || flow == Layout::tfRightLeftBottomTop) {
        exchange(Layout::cpLeftLetter, Layout::cpRightLetter);
        exchange(Layout::cpLeftWord, Layout::cpRightWord);
    }
    if (flow == Layout::tfRightLeftBottomTop || flow == Layout::tfLeftRightBottomTop)
        exchange(Layout::cpUpLine, Layout::cpDownLine);
    return movement;
}

/// Gives each new character the attributes of the old letter at its position, or of the last one.
Letters StyleByPosition(std::wstring_view text, const Letters& old)
{
    Letters letters;
    for (const wchar_t code : text) {
        letters.push_back(old.empty() ? TextLetter2() : old[std::min(letters.size(), old.size() - 1)]);
        letters.back().code = code;
    }
    return letters;
}

/// The same within each line, so that a line keeps its style when the lines before it grow or shrink.
Letters StyleByLine(std::wstring_view text, std::wstring_view oldText, const Letters& old)
{
    constexpr size_t kNone = std::wstring_view::npos;
    Letters letters;
    size_t model = 0;
    for (const wchar_t code : text) {
        if (code == L'\n') {
            model = oldText.find(L'\n', model);
            model = model == kNone ? 0 : model;
        } else {
            model = oldText.find_last_not_of(L'\n', model);
            model = model == kNone ? oldText.find_first_not_of(L'\n') : model;
        }
        letters.push_back(model < old.size() ? old[model++] : TextLetter2());
        letters.back().code = code;
    }
    return letters;
}

} // namespace

// What follows a change

void TextLayer::TextChanged()
{
    CursorChanged();
    Parms()[IsTextChanged].SetValue(true);
    RenameButton();
}

void TextLayer::CursorChanged()
{
    PublishCursor();
    if (const std::optional<TextLetter2> letter = LetterInCharge(*_tsLayer)) {
        Parms()[CurrentFontID].SetValue(letter->fontID);
        Parms()[CurrentLookID].SetValue(letter->lookID);
    }
    // Within an observer update, those two writes are not reported.
    HandOverCurrentIDs();
    _cursorMoved = true;
}

void TextLayer::LookChanged()
{
    CursorChanged();
    RequestRebuild();
}

void TextLayer::RequestRebuild()
{
    SetNeedRebuild(true);
    GetGraphFactory()->SetHaveResourceValuesChanged(true);
}

/// The render bridge keeps no resources for an empty text.
void TextLayer::EmptinessChanged()
{
    GetGraphFactory()->SetHaveResourceValuesChanged(true);
    _segmentShapes.Forget();
}

void TextLayer::PublishCursor()
{
    const ObserverGuard guard(*this);
    Parms()[CurrentCursor].SetValue(_tsLayer->GetCursor());
    Parms()[CurrentSelectStart].SetValue(_tsLayer->GetSelectStart());
    Parms()[CurrentSelectCount].SetValue(_tsLayer->GetSelectCount());
}

/// A button group is named after its label. The guards keep each from answering the other.
void TextLayer::RenameButton()
{
    if (GetGraphFactory()->GetIMGMode() == imDefault || IsInObserverUpdate() || !Calc(Flags).Contains(fDVDButtonLabel))
        return;

    const ObjectPtr group = GetFirstParent(ctParentToChild);
    if (group && group->Parms()[Flags].GetCalcValue().Contains(fDVDButtonGroup)) {
        const ObserverGuard guard(*group);
        group->Parms()[Name].SetValue(GetText());
    }
}

// Edits through parameters

bool TextLayer::ObserverUpdate(EventType event, const ObjectPtr& sender, const ObjectPtr& source,
                               const std::string& parmName)
{
    Object::ObserverUpdate(event, sender, source, parmName);
    if (event != etValueChanged)
        return false;

    const long index = Parms().GetIndex(parmName);
    if (index == CurrentFontID || index == CurrentLookID) {
        HandOverCurrentIDs();
    } else if (index == CurrentCursor) {
        _tsLayer->SetCursor(Stored(index).AsLong());
        CursorChanged();
    } else if (index == CurrentSelectStart) {
        _tsLayer->SetSelectStart(Stored(index).AsLong());
        CursorChanged();
    } else if (index == CurrentSelectCount) {
        _tsLayer->SetSelectCount(Stored(index).AsLong());
        CursorChanged();
    } else if (index == TextString) {
        PrepareInsertion(_tsLayer->GetCurrentFontID(), _tsLayer->GetCurrentLookID());
        TakeTextString();
        TextChanged();
    } else if (index == JustifyHorizontal || index == JustifyVertical) {
        KeepTextInPlace();
        TextChanged();
    } else {
        TextChanged();
    }
    return false;
}

void TextLayer::TakeTextString()
{
    _tsLayer->RemoveLetters(0, _tsLayer->GetLetterCount());
    PublishCursor();
    _tsLayer->AddString(Calc(TextString).AsString(), kNoID, kNoID, 0, 0);
}

// Undo

void TextLayer::RecordCustomState(const char* name)
{
    TransactionManager& transactions = *GetGraphFactory()->GetTransactionManager();
    if (!transactions.IsRecordingEdits())
        return;

    ArchiveItem item(name);
    _tsLayer->WriteLayerDescription(item);
    item.AddAttribute(kCursorAttribute, _tsLayer->GetCursor());
    item.AddAttribute(kSelectStartAttribute, _tsLayer->GetSelectStart());
    item.AddAttribute(kSelectCountAttribute, _tsLayer->GetSelectCount());
    transactions.RecordCustom(GetThisPtr(), item);
}

void TextLayer::RestoreCustomState(const ArchiveItem& item)
{
    _tsLayer->ReadLayerDescription(item);
    _tsLayer->SetCursor(item.GetAttributeAsLong(kCursorAttribute));
    _tsLayer->SetSelect(item.GetAttributeAsLong(kSelectStartAttribute), item.GetAttributeAsLong(kSelectCountAttribute));
    LookChanged();
}

bool TextLayer::UndoCustom(ArchiveItem& item)
{
    if (item.GetName() == kBeforeRecord)
        RestoreCustomState(item);
    return Object::UndoCustom(item);
}

bool TextLayer::RedoCustom(ArchiveItem& item)
{
    if (item.GetName() == kAfterRecord)
        RestoreCustomState(item);
    return Object::RedoCustom(item);
}

// Edits through ITextLayer

/// Asks for what new letters in this font and look will need. The current font and look stay as the caller set them.
void TextLayer::PrepareInsertion(long fontID, long lookID)
{
    if (GetLetterCount() == 0)
        EmptinessChanged();
    if (!IsLookIDInUse(lookID) || !IsFontIDInUse(fontID))
        RequestRebuild();
}

bool TextLayer::CanInsertLetter(wchar_t character, long fontID, long lookID, long kerning, long leading) const
{
    const GraphFactory& factory = *GetGraphFactory();
    fontID = fontID == kNoID ? _tsLayer->GetCurrentFontID() : fontID;
    lookID = lookID == kNoID ? _tsLayer->GetCurrentLookID() : lookID;
    if (const ObjectPtr font = factory.GetObjectByID(fontID))
        _tsLayer->SetFontObject(fontID, font);

    const auto atlas = GetAtlas();
    const TextLetterInfo2 letter =
        _tsLayer->CalcSingleLetter(TextLetter2::From(character, fontID, lookID, kerning, leading));
    if (!atlas || !letter.valid)
        return true;

    bool fits = true;
    for (const ObjectPtr& detail : Look::FindDetails(factory, letter.lookID)) {
        const long channel = detail->Parms()[Detail::GlyphChannel].GetCalcValue().AsLong();
        fits &= atlas->CanAddGlyph(letter.shapeID, channel, letter.pixelWidth, letter.pixelHeight);
    }
    return fits;
}

bool TextLayer::InsertLetter(wchar_t character, long fontID, long lookID, long kerning, long leading)
{
    RecordCustomState(kBeforeRecord);
    PrepareInsertion(fontID, lookID);
    _tsLayer->TL_InsertLetter(character, fontID, lookID, kerning, leading);
    TextChanged();
    RecordCustomState(kAfterRecord);
    return true;
}

bool TextLayer::InsertString(const std::string& text, long fontID, long lookID, long kerning, long leading)
{
    RecordCustomState(kBeforeRecord);
    PrepareInsertion(fontID, lookID);
    for (const wchar_t character : PI_utf8toutf16(text))
        _tsLayer->TL_InsertLetter(character, fontID, lookID, kerning, leading);
    TextChanged();
    RefreshLayout();
    RecordCustomState(kAfterRecord);
    return true;
}

bool TextLayer::MoveCursor(const std::string& movement, bool extendSelection, long index)
{
    RefreshLayout();
    _tsLayer->TL_MoveCursor(MovementInFlow(movement, Calc(Flow)), extendSelection, index);
    CursorChanged();
    return true;
}

bool TextLayer::DeleteText(const std::string& mode, long position, long count)
{
    RecordCustomState(kBeforeRecord);
    RefreshLayout();
    const bool deleted = _tsLayer->TL_DeleteText(mode, position, count);
    if (deleted)
        TextChanged();
    if (GetLetterCount() == 0)
        EmptinessChanged();
    RecordCustomState(kAfterRecord);
    return deleted;
}

bool TextLayer::ReplaceText(const std::string& text)
{
    const std::wstring newText = PI_utf8toutf16(text);
    std::wstring oldText;
    Letters old;
    for (long i = 0; i < GetLetterCount(); ++i)
        oldText += old.emplace_back(_tsLayer->GetLetter(i)).code;
    if (newText == oldText)
        return true;

    RefreshLayout();
    const Letters letters = GetLineCount() > 2 ? StyleByLine(newText, oldText, old) : StyleByPosition(newText, old);
    DeleteText(Layout::dtAll, 0, -1);
    for (const TextLetter2& letter : letters)
        InsertLetter(letter.code, letter.fontID, letter.lookID, letter.kerning, letter.leading);
    return true;
}

bool TextLayer::SetLetterValues(long position, wchar_t character, long fontID, long lookID, long kerning, long leading)
{
    if ((lookID != kKeepID && !IsLookIDInUse(lookID)) || (fontID != kKeepID && !IsFontIDInUse(fontID)))
        LookChanged();
    if (position < 0 || position >= GetLetterCount())
        return false;

    const TextLetter2 old = _tsLayer->GetLetter(position);
    const bool changed = _tsLayer->TL_SetLetterValues(
        position, character == kKeepCharacter ? old.code : character, fontID == kKeepID ? old.fontID : fontID,
        lookID == kKeepID ? old.lookID : lookID, kerning == kKeepSpacing ? old.kerning : kerning,
        leading == kKeepSpacing ? old.leading : leading);
    if (changed)
        TextChanged();
    return changed;
}

bool TextLayer::SelectCurrentWord()
{
    if (!IsTakingInput())
        return false;

    RefreshLayout();
    const auto isSeparator = [&](long position) { return _tsLayer->GetInfoOfLetter(position).isSpace; };
    const long cursor = std::min(_tsLayer->GetCursor(), GetLetterCount());
    long start = isSeparator(cursor) ? std::max(cursor - 1, 0L) : cursor;
    while (start > 0 && !isSeparator(start))
        --start;
    long end = cursor;
    while (end < GetLetterCount() && !isSeparator(end))
        ++end;

    _tsLayer->SetSelect(start, end - start);
    CursorChanged();
    return true;
}

bool TextLayer::SelectCurrentLine()
{
    MoveCursor(Layout::cpStartLine, false, 0);
    return MoveCursor(Layout::cpEndLine, true, 0);
}

// Queries

bool TextLayer::PrepareForQuery()
{
    PrepareTextLayer();
    HandOverSettings();
    RefreshLayout();
    return true;
}

std::string TextLayer::GetText() const
{
    return _tsLayer->TL_GetText();
}

long TextLayer::GetLetterCount() const
{
    return _tsLayer->TL_GetLetterCount();
}

bool TextLayer::GetLetterValues(long position, wchar_t& character, long& fontID, long& lookID, long& kerning,
                                long& leading) const
{
    return _tsLayer->TL_GetLetterValues(position, character, fontID, lookID, kerning, leading);
}

long TextLayer::GetFontCount() const
{
    return _tsLayer->TL_GetFontCount();
}

long TextLayer::GetFontID(long index) const
{
    return index < GetFontCount() ? _tsLayer->TL_GetFontID(index) : Stored(CurrentFontID).AsID();
}

bool TextLayer::IsFontIDInUse(long fontID) const
{
    return _tsLayer->TL_IsFontIDInUse(fontID);
}

long TextLayer::GetLookCount() const
{
    return _tsLayer->TL_GetLookCount();
}

long TextLayer::GetLookID(long index) const
{
    return index < GetLookCount() ? _tsLayer->TL_GetLookID(index) : Stored(CurrentLookID).AsID();
}

bool TextLayer::IsLookIDInUse(long lookID) const
{
    return _tsLayer->TL_IsLookIDInUse(lookID);
}

long TextLayer::GetLineCount() const
{
    return _tsLayer->GetLineInfoCount();
}

long TextLayer::GetLetterLine(long position) const
{
    return _tsLayer->GetInfoOfLetter(position).lineIndex;
}

bool TextLayer::GetFontValues(long, std::string&, long&, long&, bool&, bool&, bool&, bool&, double&, double&,
                              double&) const
{
    return false;
}

bool TextLayer::SetFontValues(long, const std::string&, long, long, bool, bool, bool, bool, double, double, double)
{
    return false;
}

} // namespace IMGObjectsStandard
