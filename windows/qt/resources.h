#pragma once

namespace Resources
{
// Makes the embedded pictures and icons available under :/zelvor/. Safe to call more than once.
void initialise();
} // namespace Resources
