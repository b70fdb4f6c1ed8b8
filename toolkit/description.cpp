// What a malformed description's fault is called, where it is found as the program runs.

#include "description.h"

namespace Toolkit
{

// Turns the kind of fault that faultIn reports into a fixed English phrase, to be read together
// with the name kept in the fault. The phrases are string literals, so the pointer stays valid for
// the whole run and the caller must not free it.
const char *explain(DescriptionFault::What what)
{
    using What = DescriptionFault::What;
    switch (what) {
    case What::DuplicateName:
        return "two controls have the name";
    case What::UnknownContainer:
        return "no control has the container name";
    case What::ContainerNotAFrame:
        return "the container is not a frame";
    case What::ContainerAfterControl:
        return "the container comes after a control inside it";
    case What::UnknownFocusName:
        return "the focus order names no control";
    case What::NotFocusable:
        return "the focus order names a control that takes no focus";
    case What::FocusNameTwice:
        return "the focus order names a control twice";
    case What::TwoDefaultButtons:
        return "a second default button, or a default that is no button";
    case What::ScriptOfNoCaption:
        return "a script that is no label, or whose caption is no label before it in its container";
    case What::TwoCancelButtons:
        return "a second cancel button, or a cancel that is no button";
    case What::ShownInNoBox:
        return "a bar shown in no text box, or a control other than a bar shown in one";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new fault lacks its phrase.
    return "unknown fault";
}

} // namespace Toolkit
