// The root of the class library.
#pragma once

class CObject {
public:
  virtual ~CObject() = default;

protected:
  CObject() = default;
};
