#pragma once

#include "img/engine/Object.h"

namespace IMGEngine {

/// The base of the objects that animate parameters of others, their parents as a rule, over their own object time.
///
/// It selects and orders the affected objects and items, gives each its own window of the time, and in every frame
/// resets the parameters named in ModifyParameters to their stored values. A subclass only computes their calc values,
/// in CalculateAffected. All resets of a frame precede all calculations, so behaviours on one parameter compose.
class Behavior : public Object {
public:
    static constexpr char ClassName[] = "Behavior";
    using MyType = TypeOf<Behavior, Object, NoRenderResources | DoNotShowType | BaseClass | ObserveSelf>;
    static void InitializeType(MyType& type);

    /// MultiTiming staggers the windows: 0 all together, 1 one after another, above 1 with gaps.
    static inline ParameterIndex Affects, AffectsDivision, AffectsNames, AffectsItems, ModifyParameters, Order, Reverse,
        MultiTiming, HoldAtEnd, CurrentPercent, CanAffect, AffectedDataSize, NoObjectIfItems;

    // Values of Affects. Any other means the attached objects alone.
    static constexpr char affSiblings[] = "affSiblings";
    static constexpr char affChildren[] = "affChildren";
    static constexpr char affDescendents[] = "affDescendents";
    static constexpr char affAll[] = "affAll";

    // Values of Order.
    static constexpr char ordFirstToLast[] = "ordFirstToLast";
    static constexpr char ordLastToFirst[] = "ordLastToFirst";
    static constexpr char ordCenterOut[] = "ordCenterOut";
    static constexpr char ordOuterIn[] = "ordOuterIn";
    static constexpr char ordRandom[] = "ordRandom";

    /// CurrentPercent before the start, and after the end without HoldAtEnd.
    static constexpr double kNotActing = -1;

    /// One affected object, or one item of it. It keeps neither alive.
    struct AffectedData {
        bool isObject = false;
        bool isAttached = false; ///< The object is a parent of the behaviour.
        bool isDivided = false;  ///< A whole object whose items are affected as well.
        long entryIndex = 0;     ///< Among the whole objects, or among the affected items of one object.
        long entryCount = 0;
        std::weak_ptr<ParameterList> itemParms;
        std::weak_ptr<Object> affectedObject;
        std::vector<unsigned char> itemData;
    };

    using Object::Object;

    bool Initialize(bool create) override;
    bool PreProcess() override;
    bool Process() override;
    bool ObserverUpdate(EventType event, const ObjectPtr& sender, const ObjectPtr& source,
                        const std::string& parmName) override;

    long GetModifyParametersCount() const { return std::ssize(_modifyParameters); }
    std::string GetModifyParameter(long index) const;
    /// The progress of the behaviour as a whole, from 0 to 1, or kNotActing.
    double GetCurrentPercent() const;

protected:
    /// For the type of a behaviour that drives whatever parameters a document names, of any object.
    static void DriveNamedParameters(ObjectType& type, Usage usageOfNames);

    /// Resets the modified parameters of one entry.
    virtual bool FlagAffected(ParameterList& item);
    /// Computes the calc values of one entry. Every subclass overrides it; the base accepts no parent, so has no
    /// entries.
    virtual bool CalculateAffected(ParameterList& item);

    /// The parameters named in ModifyParameters, as far as the item has them.
    std::vector<Parameter*> GetModifiedParameters(ParameterList& item) const;
    /// The calc value of one of the behaviour's own parameters, which may itself be animated.
    const Value& Setting(long index) const { return Parms()[index].GetCalcValue(); }

    // The entry for which FlagAffected or CalculateAffected runs.

    /// Its progress within its window, from 0 to 1, and the scene time that this stands for.
    double GetMultiRangePercent() const { return _multiRangePercent; }
    double GetMultiRangeTime() const;
    bool IsObject() const { return _currentEntry->isObject; }
    ObjectPtr GetCurrentObjectPtr() const { return _currentEntry->affectedObject.lock(); }
    /// AffectedDataSize bytes that start as zeros and last until the entries are selected anew.
    std::vector<unsigned char>& GetCurrentItemData();

private:
    template <class Visit>
    void ForEachAffected(const Visit& visit);
    bool IsAffectedListStale() const;
    void BuildAffectedList();
    void ResetAffected();
    double ProgressAt(double time) const;
    void UpdateModifyParameters();
    void CalcAffectsDivisions();
    void ReleaseSegments();
    void FollowNaturalPosition();

    std::vector<std::string> _modifyParameters;
    /// In the order of their windows. Shared, so that a walk outlasts an observer that drops the list.
    std::shared_ptr<std::vector<AffectedData>> _affected = std::make_shared<std::vector<AffectedData>>();
    AffectedData* _currentEntry = nullptr;
    double _multiRangePercent = 0;
    bool _rebuildRequested = false;
    bool _naturalPosition = false;
    /// One more PreProcess must run, to put things back, although objects are to keep their natural position.
    bool _passPending = true;
};

} // namespace IMGEngine
