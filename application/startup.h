#pragma once

// The program's name, version and desktop entry, as Qt reports them.
void describeApplication();
