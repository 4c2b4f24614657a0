// What a scene sends its own clicks through: Enter on a keyboard group's button, or a key that
// answers as a click on its button would.
#pragma once

class CClickSender {
 public:
  virtual ~CClickSender() = default;
  // A press of the pointer's button at a picture position, handed at once to the current
  // scene as a real press would be.
  virtual void SendClick(int x, int y) = 0;
};
