#pragma once

// The layers of one record feature, as template arguments of the shared record road:
//
//   struct ClassificationRecord {
//       using Model = ClassificationModel;                 // fromJson
//       using Entity = ClassificationEntity;               // fromModel
//       using ViewModel = ClassificationViewModel;         // fromEntity
//       using CreateRequest = CreateClassificationModel;   // toJson
//       using UpdateRequest = UpdateClassificationModel;   // toJson
//   };
template<class R>
concept RecordTypes = requires
{
    typename R::Model;
    typename R::Entity;
    typename R::ViewModel;
    typename R::CreateRequest;
    typename R::UpdateRequest;
};
