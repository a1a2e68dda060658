#pragma once
// Forward declarations of the world's main types, for headers that use them only by reference or
// pointer and so need not include their definitions.

namespace halvrost {

class World;
class Kernel;
class Process;
struct Item;
struct SweepResult;

}  // namespace halvrost
