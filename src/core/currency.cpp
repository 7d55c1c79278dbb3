#include "core/currency.h"

#include <cmath>

#include "game/game.h"

namespace tarvik {

void Currency::Init() {}
double Currency::GetCash() const { return std::floor(m_cash); }
double Currency::GetCrystal() const { return std::floor(m_crystal); }
void Currency::AddCash(double amount) { m_cash += amount; }
void Currency::AddCrystal(double amount) { m_crystal += amount; }
bool Currency::PayCash(double amount) {
  if (amount > m_cash) return false;
  m_cash -= amount;
  return true;
}
bool Currency::PayCrystal(double amount) {
  if (amount > m_crystal) return false;
  m_crystal -= amount;
  return true;
}
void Currency::AddVitality(double amount) { m_vitality += amount; }
void Currency::BuyIap(int) {}
void Currency::OnPurchased(int) {}
void Currency::OnRestored(int) {}
void Currency::Like() {}
void Currency::Follow() {}
bool Currency::IsLike() const { return false; }
bool Currency::IsFollow() const { return false; }

}  // namespace tarvik
