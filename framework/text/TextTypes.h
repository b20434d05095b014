#pragma once
// The registration of the text types content can name, called once at
// start-up with the other modules' lists.
namespace Framework::Text {

void RegisterTextTypes();

}  // namespace Framework::Text
