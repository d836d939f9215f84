#pragma once
// Registers the header and build procedures of the built-in lessons with
// the built-in content dispatch. Start-up calls it once, before the first
// scene list is made; calling it again changes nothing.

namespace kv {

void RegisterBuiltinContent();

}  // namespace kv
