#pragma once
// Registers the analytics types content can name (the states binder and its
// records); called once at start-up with the other modules' lists.
namespace Framework::Analytics {
void RegisterAnalyticsTypes();
}
