#pragma once
// IWallSubject: what a wall acts on — the car and the thrown driver.
namespace game {

enum class SubjectTypes { Car = 0, Driver = 1 };

class IWallSubject {
 public:
  virtual ~IWallSubject() = default;
  virtual void ChangeSpeed(float speedAmountMph) = 0;  // adds mph (negative slows down)
  virtual bool IsActive() const = 0;
  virtual float GetSpeedMPH() const = 0;
  virtual void CrashSubject() = 0;  // the wall stopped it
  virtual SubjectTypes GetSubjectType() const = 0;
};

}  // namespace game
