#pragma once
// The program's own part of start-up: what the application runs once its
// scene exists and before the start scene loads (every type the content can
// name). The executable and in-process runs of the game share it:
//   application.onSetUp = App::SetUp;
namespace Engine {
class Application;
}

namespace App {

void SetUp(Engine::Application& application);

}  // namespace App
