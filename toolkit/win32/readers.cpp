// What a screen reader is told through Microsoft Active Accessibility: the system's own object for
// each window (its place, states, parent, children and focus), with the role, name, value and
// description the contract gives it in place of what the system would make of the native control;
// and a window's announcements, as alerts.
// The libraries it takes are loaded when a reader first asks: a program that nobody reads loads
// neither them nor COM.

#include "handles.h"
#include "native.h"
#include "readers.h"

#include <oleacc.h>

#include <optional>
#include <string>

namespace Win32Toolkit
{

namespace
{

using Toolkit::Readers::Role;

struct Libraries {
    decltype(&CreateStdAccessibleObject) createStandard = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&SysAllocString) allocString = nullptr;
    bool ready = false;
};

template <typename Function> void load(Function &function, HMODULE library, const char *name)
{
    const FARPROC found = library ? GetProcAddress(library, name) : nullptr;
    // Through void (*)(), which any function pointer may be cast to and from.
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

const Libraries &libraries()
{
    static const Libraries loaded = [] {
        Libraries made;
        const HMODULE com = LoadLibraryW(L"ole32.dll");
        const HMODULE automation = LoadLibraryW(L"oleaut32.dll");
        const HMODULE accessibility = LoadLibraryW(L"oleacc.dll");
        decltype(&CoInitializeEx) initialize = nullptr;
        load(initialize, com, "CoInitializeEx");
        load(made.allocString, automation, "SysAllocString");
        load(made.createStandard, accessibility, "CreateStdAccessibleObject");
        load(made.lresultFromObject, accessibility, "LresultFromObject");
        // The objects are handed to readers in other processes through COM, on this thread.
        made.ready = initialize && made.allocString && made.createStandard && made.lresultFromObject
            && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
        return made;
    }();
    return loaded;
}

[[nodiscard]] LONG systemRole(Role role)
{
    switch (role) {
    case Role::None:
    case Role::Frame: // a main window's client area, below the system's window object
        return ROLE_SYSTEM_CLIENT;
    case Role::StaticText:
        return ROLE_SYSTEM_STATICTEXT;
    case Role::Group:
    case Role::Section:
        return ROLE_SYSTEM_GROUPING;
    case Role::Picture:
        return ROLE_SYSTEM_GRAPHIC;
    case Role::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case Role::Text:
        return ROLE_SYSTEM_TEXT;
    case Role::SpinButton:
        return ROLE_SYSTEM_SPINBUTTON;
    case Role::Dialog:
        return ROLE_SYSTEM_DIALOG;
    }
    return ROLE_SYSTEM_CLIENT;
}

[[nodiscard]] bool isSelf(const VARIANT &child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// A window's announcement is an alert, a part of its client object that only readers know of: no
// window, so nothing is drawn, takes the focus or stands in the Tab order. Readers speak an alert
// as the system tells them it came. Its number lies beyond those of the window's child windows,
// which the system's object numbers from 1.
constexpr LONG announcementChild = 0x7A000000;

[[nodiscard]] bool isAnnouncement(const VARIANT &child)
{
    return child.vt == VT_I4 && child.lVal == announcementChild;
}

// A window's or a control's client object: the contract's answers, the system's for the rest. It
// finds what it stands for through the native window at every call, since a reader may keep it
// longer than the program keeps the window. A COM object ends in its own Release, never through a
// delete of the interface, which has no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class ReaderObject final : public IAccessible, public IEnumVARIANT, public IOleWindow
{
public:
    ReaderObject(HWND hwnd, IAccessible *standard)
        : hwnd_(hwnd)
        , standard_(standard)
    {
        // The system's object hands out a window's children through its enumerator, where it has
        // one; this one passes them on.
        void *children = nullptr;
        if (SUCCEEDED(standard_->QueryInterface(__uuidof(IEnumVARIANT), &children))) {
            children_ = static_cast<IEnumVARIANT *>(children);
        }
    }
    ReaderObject(const ReaderObject &) = delete;
    ReaderObject &operator=(const ReaderObject &) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (!object) {
            return E_POINTER;
        }
        *object = nullptr;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible *>(this);
        } else if (iid == __uuidof(IEnumVARIANT) && children_) {
            *object = static_cast<IEnumVARIANT *>(this);
        } else if (iid == __uuidof(IOleWindow)) {
            *object = static_cast<IOleWindow *>(this);
        } else {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch: the system's
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo **info) override
    {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR *names, UINT count, LCID locale, DISPID *ids) override
    {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS *parameters,
                                     VARIANT *result, EXCEPINFO *exception, UINT *wrong) override
    {
        return standard_->Invoke(member, iid, locale, flags, parameters, result, exception, wrong);
    }

    // IAccessible: the contract's role, name, value and description
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        if (const std::string *announcement = announcementOf(child)) {
            return answer(*announcement, name);
        }
        if (!isSelf(child)) {
            return standard_->get_accName(child, name);
        }
        if (const Toolkit::Control *control = controlOf(hwnd_)) {
            return answer(Toolkit::Readers::name(*control), name);
        }
        if (const Toolkit::Window *window = windowOf(hwnd_)) {
            return answer(Toolkit::Readers::name(*window), name);
        }
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override
    {
        const Toolkit::Control *control = isSelf(child) ? controlOf(hwnd_) : nullptr;
        if (control && control->kind() == Toolkit::Kind::VScrollBar) {
            return answer(Toolkit::Readers::value(static_cast<const Toolkit::VScrollBar &>(*control)).text, value);
        }
        if (control && control->kind() == Toolkit::Kind::TextBox) {
            return answer(static_cast<const Toolkit::TextBox &>(*control).Text(), value);
        }
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override
    {
        if (!isSelf(child)) {
            return standard_->get_accDescription(child, description);
        }
        if (const Toolkit::Control *control = controlOf(hwnd_)) {
            return answer(Toolkit::Readers::description(*control), description);
        }
        if (const Toolkit::Window *window = windowOf(hwnd_)) {
            return answer(Toolkit::Readers::description(*window), description);
        }
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        if (announcementOf(child)) {
            role->vt = VT_I4;
            role->lVal = ROLE_SYSTEM_ALERT;
            return S_OK;
        }
        const std::optional<Role> known = ownRole(child);
        if (!known) {
            return standard_->get_accRole(child, role);
        }
        role->vt = VT_I4;
        role->lVal = systemRole(*known);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override
    {
        if (announcementOf(child)) {
            state->vt = VT_I4;
            state->lVal = 0; // normal: neither focusable nor selectable
            return S_OK;
        }
        const HRESULT got = standard_->get_accState(child, state);
        if (SUCCEEDED(got) && state->vt == VT_I4 && ownRole(child) == Role::Text) {
            state->lVal |= STATE_SYSTEM_READONLY;
        }
        return got;
    }
    // A spin button is one control: the native bar's arrows are not parts of it to a reader.
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG *count) override
    {
        if (ownRole(self()) == Role::SpinButton) {
            *count = 0;
            return S_OK;
        }
        return standard_->get_accChildCount(count);
    }

    // IAccessible: the system's
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **object) override
    {
        if (announcementOf(child)) {
            *object = nullptr;
            return S_FALSE; // a part of this object, not an object of its own
        }
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *help) override
    {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT child, LONG *topic) override
    {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *shortcut) override
    {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *child) override { return standard_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *children) override
    {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override
    {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long *left, long *top, long *width, long *height, VARIANT child) override
    {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT *end) override
    {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT *child) override
    {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return standard_->accDoDefaultAction(child);
    }
    // Names and values are the program's: a reader changes neither.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

    // IEnumVARIANT: the system's children
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT *children, ULONG *fetched) override
    {
        return children_->Next(count, children, fetched);
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override { return children_->Skip(count); }
    HRESULT STDMETHODCALLTYPE Reset() override { return children_->Reset(); }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT **copy) override { return children_->Clone(copy); }

    // IOleWindow: the window it stands for
    HRESULT STDMETHODCALLTYPE GetWindow(HWND *window) override
    {
        *window = hwnd_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

private:
    ~ReaderObject()
    {
        if (children_) {
            children_->Release();
        }
        standard_->Release();
    }

    [[nodiscard]] static VARIANT self()
    {
        VARIANT child{};
        child.vt = VT_I4;
        child.lVal = CHILDID_SELF;
        return child;
    }

    // The window's announcement, once it has made one, where the child is it.
    [[nodiscard]] const std::string *announcementOf(const VARIANT &child) const
    {
        const Toolkit::Window *window = isAnnouncement(child) ? windowOf(hwnd_) : nullptr;
        return window && !window->native().announcement.empty() ? &window->native().announcement : nullptr;
    }

    [[nodiscard]] std::optional<Role> ownRole(const VARIANT &child) const
    {
        if (!isSelf(child)) {
            return std::nullopt;
        }
        if (const Toolkit::Control *control = controlOf(hwnd_)) {
            return Toolkit::Readers::role(*control);
        }
        if (const Toolkit::Window *window = windowOf(hwnd_)) {
            return Toolkit::Readers::role(*window);
        }
        return std::nullopt;
    }

    // S_FALSE, as the system answers, where there is nothing to say.
    static HRESULT answer(const std::string &text, BSTR *out)
    {
        *out = nullptr;
        if (text.empty()) {
            return S_FALSE;
        }
        *out = libraries().allocString(wide(text).c_str());
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    HWND hwnd_;
    IAccessible *standard_;
    IEnumVARIANT *children_ = nullptr;
    LONG references_ = 1;
};
#pragma GCC diagnostic pop

} // namespace

LRESULT answerForReaders(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (static_cast<LONG>(lParam) != OBJID_CLIENT || !libraries().ready) {
        return 0; // the system's own object
    }
    const Libraries &with = libraries();
    IAccessible *standard = nullptr;
    if (FAILED(with.createStandard(hwnd, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void **>(&standard)))
        || !standard) {
        return 0;
    }
    auto *made = new ReaderObject(hwnd, standard);
    const LRESULT result = with.lresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible *>(made));
    made->Release(); // held by the result now, or gone
    return result < 0 ? 0 : result;
}

void announce(Toolkit::Window &window, std::string_view text)
{
    window.native().announcement = text;
    NotifyWinEvent(EVENT_SYSTEM_ALERT, window.native().hwnd, OBJID_CLIENT, announcementChild);
}

} // namespace Win32Toolkit
