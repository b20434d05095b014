#pragma once
// A one-line text the player can edit. Pressing it selects it and starts the
// editing: typed text (SDL text input) goes in at the caret, Backspace and
// Delete remove, the arrows, Home and End move the caret, Return submits and
// Escape cancels, putting back the text the editing started with. Selecting
// something else ends the editing too.
//   field->OnValueChanged().Add([](const std::string& text) { ... });
//   field->OnEndEdit().Add([field](const std::string&) { if (!field->WasCanceled()) Save(); });
// The text shows through `_textComponent`, the `_placeholder` while it is empty.
#include <string>

#include "engine/core/Event.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"

namespace Engine {

class Graphic;
class Text;

class InputField : public Component,
                   public IPointerDownHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    ENGINE_TYPE(InputField, Component, IPointerDownHandler, ISelectHandler, IDeselectHandler)

public:
    static void DescribeFields(Fields<InputField>& fields);

    const std::string& GetText() const { return _text; }
    // Cuts the text to the character limit and to its first line; tells the
    // listeners when it changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    // Its own flag and those of the groups above it.
    bool IsInteractable() const;
    bool Interactable() const { return _interactable; }
    // Turning it off ends an editing under way.
    void SetInteractable(bool interactable);
    // Characters (not bytes) allowed; 0 for no limit.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);

    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    // Makes it the event system's selected node, which starts the editing.
    void Select();
    // Starts the editing now (nothing when not interactable or already editing).
    void ActivateInputField();
    // Ends the editing, keeping the text.
    void DeactivateInputField();
    // Submits the text as Return does: the submit event, then the end of the editing.
    void Submit();
    bool IsFocused() const { return _focused; }
    // The last editing ended with Escape.
    bool WasCanceled() const { return _wasCanceled; }
    // In characters from the start.
    int CaretPosition() const { return _caret; }
    void SetCaretPosition(int position);

    Event<const std::string&>& OnValueChanged() { return _onValueChanged; }
    Event<const std::string&>& OnSubmit() { return _onSubmit; }
    Event<const std::string&>& OnSelect() { return _onSelect; }
    Event<const std::string&>& OnEndEdit() { return _onEndEdit; }

    void OnPointerDown(PointerEventData& data) override;
    void OnSelected() override;
    void OnDeselected() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Assign(std::string text, bool notify);
    std::string Limit(std::string_view text) const;
    void Insert(std::string_view typed);
    void EraseBefore();
    void EraseAfter();
    void Cancel();
    void RefreshLabel();
    int Length() const;

    std::string _text;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    int _characterLimit = 0;
    bool _interactable = true;

    bool _focused = false;
    bool _wasCanceled = false;
    std::string _originalText;
    int _caret = 0;
    Event<const std::string&> _onValueChanged;
    Event<const std::string&> _onSubmit;
    Event<const std::string&> _onSelect;
    Event<const std::string&> _onEndEdit;
};

}  // namespace Engine
