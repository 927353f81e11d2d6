#pragma once

namespace QueloBench {

/// Heap allocations made by the process so far (operator new replaced for the benchmarks).
long long AllocationCount();

}  // namespace QueloBench
