/*
 * Edits one line of UTF-8 text, counting caret and limit in characters rather than bytes. Setters
 * and editing keys change the text through Assign, which filters it, stores it, clamps the caret,
 * refreshes the label and then notifies. Focus begins in ActivateInputField and ends in
 * DeactivateInputField; in between, Update applies the frame's text entries in order. Submit keeps
 * the text, while Cancel puts back the copy taken at activation.
 */
#include "engine/widgets/InputField.h"

#include <algorithm>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {
// UTF-8 bytes of the form 10xxxxxx continue a character; all others begin one.
bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Counts code points, so a letter followed by a separate combining mark counts as two.
int CharacterCount(std::string_view text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

// The byte offset of character `index` (the end when past it).
size_t ByteOffset(std::string_view text, int index) {
    // In "aéb" the é takes two bytes, so index 2 gives offset 3: the loop counts a and the first
    // byte of é, passes over the second, and returns at b.
    size_t offset = 0;
    for (int seen = 0; offset < text.size(); ++offset) {
        if (!IsContinuation(text[offset])) {
            if (seen == index) return offset;
            ++seen;
        }
    }
    return text.size();
}

// Typed text without control characters; a line break ends it (one line only).
std::string Printable(std::string_view text) {
    std::string kept;
    for (char c : text) {
        if (c == '\n' || c == '\r') break;
        // The cast matters where char is signed: bytes of non-ASCII characters would be negative
        // there and be dropped as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;
        kept += c;
    }
    return kept;
}
}  // namespace

void InputField::DescribeFields(Fields<InputField>& fields) {
    fields.Add<&InputField::_text>("_text")
        .Add<&InputField::_textComponent>("_textComponent")
        .Add<&InputField::_placeholder>("_placeholder")
        .Add<&InputField::_characterLimit>("_characterLimit")
        .Add<&InputField::_interactable>("_interactable");
}

int InputField::Length() const {
    return CharacterCount(_text);
}

std::string InputField::Limit(std::string_view text) const {
    std::string kept = Printable(text);
    // ByteOffset is at most the size, so this only shortens, and it cuts between characters. A
    // limit of 0 means none.
    if (_characterLimit > 0) kept.resize(ByteOffset(kept, _characterLimit));
    return kept;
}

void InputField::Assign(std::string text, bool notify) {
    text = Limit(text);
    // Compared after filtering, so input that is cut back to the present text causes neither a
    // refresh nor an event.
    if (text == _text) return;
    _text = std::move(text);
    // Callers that move the caret do so before calling, and this brings it back within a shorter
    // text.
    _caret = std::clamp(_caret, 0, Length());
    RefreshLabel();
    if (notify) _onValueChanged.Invoke(_text);
}

void InputField::SetText(std::string_view text) {
    Assign(std::string(text), true);
}
void InputField::SetTextWithoutNotify(std::string_view text) {
    Assign(std::string(text), false);
}

bool InputField::IsInteractable() const {
    return _interactable && (!GetNode() || CanvasGroup::StateOf(*GetNode()).interactable);
}

void InputField::SetInteractable(bool interactable) {
    if (interactable == _interactable) return;
    _interactable = interactable;
    if (!interactable) DeactivateInputField();
}

void InputField::SetCharacterLimit(int limit) {
    limit = std::max(0, limit);
    if (limit == _characterLimit) return;
    _characterLimit = limit;
    // Passes the present text through the new limit: "hello" under a limit of 3 becomes "hel", and
    // listeners are told.
    Assign(_text, true);
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    RefreshLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    RefreshLabel();
}

void InputField::SetCaretPosition(int position) {
    _caret = std::clamp(position, 0, Length());
}

void InputField::Select() {
    if (!IsInteractable()) return;
    EventSystem* events = EventSystem::Instance();
    if (events && GetNode()) {
        // A field that is already selected, say after its text input ended, is activated directly;
        // otherwise activation comes through OnSelected.
        if (events->SelectedNode() == GetNode()) {
            ActivateInputField();
        } else {
            events->SetSelectedNode(GetNode());
        }
    } else {
        ActivateInputField();
    }
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable() || !IsActiveAndEnabled()) return;
    _focused = true;
    _wasCanceled = false;
    // Kept for Cancel; the early return above stops a second activation from overwriting it in
    // mid-edit.
    _originalText = _text;
    _caret = Length();
    Input::StartTextInput();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the event and the deselection, since both can lead back here through
    // OnDeselected or a listener; the check above then returns, and the end of the edit is
    // reported once.
    _focused = false;
    Input::StopTextInput();
    _onEndEdit.Invoke(_text);
    EventSystem* events = EventSystem::Instance();
    if (events && GetNode() && events->SelectedNode() == GetNode()) events->SetSelectedNode(nullptr);
}

void InputField::Submit() {
    _onSubmit.Invoke(_text);
    DeactivateInputField();
}

void InputField::Cancel() {
    // Set before the text is restored and the edit ended, so listeners to either event can tell a
    // cancel from a submit.
    _wasCanceled = true;
    Assign(_originalText, true);
    DeactivateInputField();
}

void InputField::OnPointerDown(PointerEventData& data) {
    if (data.button != MouseButton::Left) return;
    Select();
}

void InputField::OnSelected() {
    if (!IsInteractable()) return;
    ActivateInputField();
    _onSelect.Invoke(_text);
}

void InputField::OnDeselected() {
    DeactivateInputField();
}

void InputField::OnEnable() {
    RefreshLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Insert(std::string_view typed) {
    std::string piece = Printable(typed);
    // Cuts the typed piece to the room left, so that Assign does not cut the end of the existing
    // text instead. With a limit of 10 and 8 characters present, "abcd" goes in as "ab".
    if (_characterLimit > 0) piece.resize(ByteOffset(piece, std::max(0, _characterLimit - Length())));
    if (piece.empty()) return;
    std::string text = _text;
    text.insert(ByteOffset(text, _caret), piece);
    _caret += CharacterCount(piece);
    Assign(std::move(text), true);
}

void InputField::EraseBefore() {
    if (_caret == 0) return;
    size_t from = ByteOffset(_text, _caret - 1);
    size_t to = ByteOffset(_text, _caret);
    std::string text = _text;
    text.erase(from, to - from);
    // Must come before Assign, which clamps the caret. Erasing at the end of "abc" moves it from 3
    // to 2; done afterwards, the clamp would already give 2 and the decrement a wrong 1.
    --_caret;
    Assign(std::move(text), true);
}

// Removes the character after the caret, which therefore keeps its position.
void InputField::EraseAfter() {
    if (_caret >= Length()) return;
    size_t from = ByteOffset(_text, _caret);
    size_t to = ByteOffset(_text, _caret + 1);
    std::string text = _text;
    text.erase(from, to - from);
    Assign(std::move(text), true);
}

void InputField::Update() {
    if (!_focused) return;
    // A canvas group above can turn interaction off without calling this field, so it is checked
    // on each update. The edit ends with the text as it stands.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    for (const TextEntry& entry : Input::TextEntries()) {
        // An entry can end the edit, and the rest must then not be applied: after "a", Return,
        // "b", the "b" is dropped.
        if (!_focused) break;
        switch (entry.key) {
            case KeyCode::None:
                Insert(entry.text);
                break;
            case KeyCode::Backspace:
                EraseBefore();
                break;
            case KeyCode::Delete:
                EraseAfter();
                break;
            case KeyCode::LeftArrow:
                // SetCaretPosition clamps, so the arrows do nothing at either end of the text.
                SetCaretPosition(_caret - 1);
                break;
            case KeyCode::RightArrow:
                SetCaretPosition(_caret + 1);
                break;
            case KeyCode::Home:
                SetCaretPosition(0);
                break;
            case KeyCode::End:
                SetCaretPosition(Length());
                break;
            case KeyCode::Return:
            case KeyCode::KeypadEnter:
                Submit();
                break;
            case KeyCode::Escape:
                Cancel();
                break;
            default:
                break;
        }
    }
}

void InputField::RefreshLabel() {
    if (Text* label = _textComponent.Get()) {
        // What the player types is shown as typed, never read as markup.
        label->SetRichText(false);
        label->SetText(_text);
    }
    if (Graphic* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty());
}

}  // namespace Engine
